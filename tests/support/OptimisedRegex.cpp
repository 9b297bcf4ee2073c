// The regular-expression matching of the test programs, compiled with optimisation.
//
// The tests' own code is compiled without optimisation (tests/CMakeLists.txt), and std::regex
// matching unoptimised is slow: a table of 10,000 items read with regular expressions spends most
// of its time in it. This file makes the matching functions the test programs use, optimised. It
// is linked into every GoogleTest program ahead of the tests' own files (an object library's files
// come first on the link line), and of the identical copies of a template function that several
// files make, the linker keeps the first: the tests then match with these copies. What a test
// checks is the same either way; only the time differs.

#include <regex>
#include <string>

namespace pellumo::testsupport {

// Not called: the matching functions it uses are made here once, optimised.
void useOptimisedRegex(const std::string& text, const std::regex& pattern) {
    const std::regex built(text);
    std::smatch match;
    std::cmatch charMatch;
    volatile bool any = std::regex_match(text, match, pattern) || std::regex_match(text, pattern) ||
                        std::regex_search(text, match, pattern) || std::regex_search(text, pattern) ||
                        std::regex_match(text.c_str(), charMatch, pattern) ||
                        std::regex_search(text.c_str(), charMatch, pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator();
         ++it)
        any = !any;
    const std::string replaced = std::regex_replace(text, pattern, "");
    any = replaced.empty() || built.mark_count() == 0;
}

} // namespace pellumo::testsupport
