// The layering of the core, read from its sources: the core includes nothing of Qt or of the
// programs built on it, and the generators include nothing of a user interface host.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path& sourceRoot() {
    static const fs::path root = fs::path(PELLUMO_SOURCE_DATA).parent_path() / "src";
    return root;
}

struct Include {
    fs::path file;
    std::string target; // as written between the quotes or angle brackets
};

std::vector<Include> includesUnder(const fs::path& folder) {
    static const std::regex directive(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, directive))
                found.push_back({entry.path(), match[1]});
    }
    return found;
}

TEST(Layering, theCoreIncludesNothingOfQtOrOfTheProgramsBuiltOnIt) {
    const std::regex outside(R"(^(Q[A-Za-z]+|Qt[A-Za-z]+/.*|(gui|cli|grading|pages)/.*)$)");
    const auto includes = includesUnder(sourceRoot() / "core");
    ASSERT_GT(includes.size(), 100u) << "the core's sources were not found under " << sourceRoot();
    for (const Include& include : includes)
        EXPECT_FALSE(std::regex_match(include.target, outside))
            << include.file << " includes " << include.target;
}

TEST(Layering, generatorsIncludeNothingOfAUserInterfaceHost) {
    // The kinds' generators, their builders and the word problems are functions of a request, a
    // random source and a run control; the host of a display is the run's business.
    const std::set<std::string> hostHeaders = {"core/generation/GenerationHost.h",
                                               "core/generation/HeadlessHost.h"};
    std::vector<fs::path> generators;
    for (const char* folder : {"special", "wordproblems"})
        for (const auto& entry : fs::directory_iterator(sourceRoot() / "core" / folder))
            generators.push_back(entry.path());
    for (const char* name : {"ExpressionGenerator", "FractionExercise", "PowerExercise", "SheetRecording"})
        for (const char* extension : {".h", ".cpp"})
            generators.push_back(sourceRoot() / "core" / "generation" / (std::string(name) + extension));
    std::size_t read = 0;
    for (const Include& include : includesUnder(sourceRoot() / "core")) {
        if (std::find(generators.begin(), generators.end(), include.file) == generators.end())
            continue;
        ++read;
        EXPECT_FALSE(hostHeaders.contains(include.target)) << include.file << " includes " << include.target;
    }
    EXPECT_GT(read, 50u) << "the generators' sources were not found";
}

} // namespace
