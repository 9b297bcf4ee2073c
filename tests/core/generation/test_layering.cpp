// The layering of the core, read from its sources: the core includes nothing of Qt or of the
// programs built on it, the generators include nothing of a user interface or of the program's
// state, no run of the core drives a display, and the core's folders and libraries form no cycle.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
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
    // The generators (the calculation generators, the special kinds, the word problems) are
    // functions of a request, a random source and a run control; the program's state and its
    // display are their clients' business.
    const std::regex clientHeader(R"(^core/generation/.*$)");
    std::size_t read = 0;
    for (const char* folder : {"calculation", "special", "wordproblems"}) {
        for (const Include& include : includesUnder(sourceRoot() / "core" / folder)) {
            ++read;
            EXPECT_FALSE(std::regex_match(include.target, clientHeader))
                << include.file << " includes " << include.target;
        }
    }
    EXPECT_GT(read, 50u) << "the generators' sources were not found";
}

TEST(Layering, noRunOfTheCoreDrivesADisplay) {
    // A run returns its sheet and reports progress through its RunControl and SheetProgress; the
    // window or the command line shows it. None of the host functions that once let a run drive
    // the window is declared or called anywhere in the core.
    EXPECT_FALSE(fs::exists(sourceRoot() / "core" / "generation" / "GenerationHost.h"));
    const std::regex displayCall(
        R"(\b(processEvents|showWorksheet|settleDisplay|showRichText|copyAll|setStatus|)"
        R"(setGenerateCaption|focusOutput|showRunMessage)\s*\()");
    std::size_t read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot() / "core")) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            EXPECT_FALSE(std::regex_search(line, displayCall))
                << entry.path() << ":" << number << ": " << line;
        ++read;
    }
    EXPECT_GT(read, 100u);
}

// A cycle of `graph` as "a -> b -> a", or empty when it has none.
std::string cycleOf(const std::map<std::string, std::set<std::string>>& graph) {
    enum class Mark { Open, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::string found;
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        if (const auto mark = marks.find(node); mark != marks.end()) {
            if (mark->second == Mark::Done)
                return false;
            const auto from = std::find(path.begin(), path.end(), node);
            for (auto it = from; it != path.end(); ++it)
                found += *it + " -> ";
            found += node;
            return true;
        }
        marks[node] = Mark::Open;
        path.push_back(node);
        if (const auto edges = graph.find(node); edges != graph.end())
            for (const std::string& next : edges->second)
                if (visit(next))
                    return true;
        path.pop_back();
        marks[node] = Mark::Done;
        return false;
    };
    for (const auto& [node, edges] : graph)
        if (visit(node))
            return found;
    return {};
}

TEST(Layering, cycleOfFindsACycleAndOnlyACycle) {
    EXPECT_EQ(cycleOf({{"a", {"b"}}, {"b", {"c"}}, {"c", {}}}), "");
    EXPECT_EQ(cycleOf({{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}), "");
    EXPECT_EQ(cycleOf({{"a", {"b"}}, {"b", {"c"}}, {"c", {"b"}}}), "b -> c -> b");
    EXPECT_EQ(cycleOf({{"a", {"a"}}}), "a -> a");
}

// The core's libraries and the libraries each links, from src/core/CMakeLists.txt, by folder.
std::map<std::string, std::set<std::string>> coreLibraryLinks() {
    std::ifstream in(sourceRoot() / "core" / "CMakeLists.txt");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::map<std::string, std::set<std::string>> links;
    const std::regex module(R"(pellumo_module\(pellumo_core_(\w+)\s+\$\{here\}/\w+([^)]*)\))");
    const std::regex library(R"(pellumo_core_(\w+))");
    for (std::sregex_iterator m(text.begin(), text.end(), module), end; m != end; ++m) {
        std::set<std::string>& linked = links[(*m)[1]];
        const std::string rest = (*m)[2];
        for (std::sregex_iterator l(rest.begin(), rest.end(), library); l != end; ++l)
            linked.insert((*l)[1]);
    }
    return links;
}

TEST(Layering, theCoreFoldersAndTheirLibrariesFormNoCycle) {
    // Folder A includes a header of folder B: A is built on B. Such a graph with a cycle is a set
    // of libraries none of which can be built or tested without the others.
    std::map<std::string, std::set<std::string>> includes;
    const std::regex coreHeader(R"(^core/(\w+)/.*$)");
    for (const Include& include : includesUnder(sourceRoot() / "core")) {
        const std::string folder = fs::relative(include.file, sourceRoot() / "core").begin()->string();
        std::smatch match;
        if (std::regex_match(include.target, match, coreHeader) && match[1] != folder)
            includes[folder].insert(match[1]);
        else
            includes[folder];
    }
    ASSERT_GT(includes.size(), 8u);
    EXPECT_EQ(cycleOf(includes), "") << "the core's folders include each other in a cycle";

    // The libraries link as the folders include: every folder a library's sources include is
    // among the libraries it links (directly or through them), and the links form no cycle.
    const auto links = coreLibraryLinks();
    EXPECT_EQ(cycleOf(links), "") << "the core's libraries link each other in a cycle";
    for (const auto& [folder, used] : includes) {
        ASSERT_TRUE(links.contains(folder)) << "no library for core/" << folder;
        std::set<std::string> reached;
        std::vector<std::string> open{folder};
        while (!open.empty()) {
            const std::string next = open.back();
            open.pop_back();
            for (const std::string& linked : links.at(next))
                if (reached.insert(linked).second && links.contains(linked))
                    open.push_back(linked);
        }
        for (const std::string& other : used)
            EXPECT_TRUE(reached.contains(other))
                << "core/" << folder << " includes core/" << other << " but its library does not link it";
    }
}

} // namespace
