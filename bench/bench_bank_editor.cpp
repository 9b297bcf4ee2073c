// The question-bank editor's work against a bank of 10,000 records in a file: listing one grade
// (records, keys, row texts and duplicate keys, everything the grid is filled from), saving a
// template into the bank, and finding a loaded record again by its key.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/wordproblems/EditorLogic.h"
#include "core/wordproblems/QuestionBank.h"

using namespace pellumo::core;

namespace {

constexpr int kRecords = 10000;

// Spread: templates over the grades and semesters, one record in five a noun, so one grade's 上册
// lists about 670 templates. Packed: all 10,000 records are templates of 一年级 上册, the longest
// listing there can be.
std::vector<BankRecord> bankRecords(bool packed) {
    std::vector<BankRecord> records;
    records.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i) {
        if (packed) {
            records.push_back(BankRecord::makeTemplate(
                1, 0, i % 3, i % 9, "一共", {"人物", "水果", "", "", "", ""},
                "<MC1>有<SZ1>个<MC2>,又买了<SZ2>个,一共多少个?第" + std::to_string(i) + "题"));
        } else if (i % 5 == 4) {
            records.push_back(BankRecord::makeNoun(i % 7 + 1, "名词" + std::to_string(i), "个", "水果", ""));
        } else {
            records.push_back(BankRecord::makeTemplate(
                i % 6 + 1, (i / 6) % 2, i % 3, i % 9, "一共", {"人物", "水果", "", "", "", ""},
                "<MC1>有<SZ1>个<MC2>,又买了<SZ2>个,一共多少个?第" + std::to_string(i) + "题"));
        }
    }
    return records;
}

class BankFile {
public:
    explicit BankFile(bool packed) {
        std::random_device device;
        m_dir = std::filesystem::temp_directory_path() / ("pellumo-bench-editor-" + std::to_string(device()));
        std::filesystem::create_directories(m_dir);
        auto opened = QuestionBank::open(m_dir / "题库.EDB");
        bank = std::move(opened.bank);
        if (!bank || !bank->addAll(bankRecords(packed)))
            throw std::runtime_error("cannot build the benchmark bank");
    }
    ~BankFile() {
        bank.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::unique_ptr<QuestionBank> bank;

private:
    std::filesystem::path m_dir;
};

void listGrade(benchmark::State& state) {
    BankFile file(state.range(0) != 0);
    EditorState editor;
    std::size_t rows = 0;
    for (auto _ : state) {
        const auto keys = file.bank->keys();
        const auto records = file.bank->snapshot();
        const auto listed = listedRecordNumbers(*records, EditorPage::Problems, 1, 0);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const BankRecord& record = (*records)[static_cast<std::size_t>(listed[i] - 1)];
            auto texts = gridRowTexts(record, static_cast<int>(i) + 1, EditorPage::Problems);
            benchmark::DoNotOptimize(texts);
            benchmark::DoNotOptimize(keys[static_cast<std::size_t>(listed[i] - 1)]);
            editor.duplicates.insert(record);
        }
        rows = listed.size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(listGrade)->ArgName("packed")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One save of a new template: normalisation, duplicate test, capacity check and the write (one
// transaction on disk, after which the bank's copy is read again).
void saveTemplate(benchmark::State& state) {
    BankFile file(true);
    EditorState editor;
    int n = 0;
    for (auto _ : state) {
        const std::string stored =
            normalizeTemplateText("<mc1>又买了<sz1>个，现在一共多少个？新题" + std::to_string(n++));
        BankRecord record =
            BankRecord::makeTemplate(1, 0, 0, 0, "一共", {"人物", "水果", "", "", "", ""}, stored);
        if (!editor.duplicates.insert(record) || templateCapacityProblem(record) || !file.bank->add(record))
            state.SkipWithError("save refused");
    }
}
BENCHMARK(saveTemplate)->Unit(benchmark::kMillisecond);

void findLoadedRecordByKey(benchmark::State& state) {
    BankFile file(true);
    const std::int64_t key = file.bank->keyOf(kRecords / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(file.bank->numberOfKey(key));
}
BENCHMARK(findLoadedRecordByKey)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
