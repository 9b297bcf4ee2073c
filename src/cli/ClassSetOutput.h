#pragma once
// `generate --copies N`: a class set of the settings as bytes to write. As PDF: every variant,
// each from a new page under its variant title with its own code in the footer, then the answer
// booklet (every variant's key in order, each from a new page); --answers none leaves the booklet
// out and --answers file writes it to a file of its own. As JSON: every variant with its label,
// seed, code and items. Other formats have no place for several sheets and are refused.

#include <cstdint>
#include <optional>
#include <string>

#include "core/generation/ClassSet.h"
#include "core/render/OutputFont.h"
#include "core/settings/GenerationSettings.h"
#include "core/sheet/SheetOptions.h"

namespace pellumo::core {
class HeadlessHost;
}

namespace pellumo::cli {

struct ClassSetJob {
    core::ClassSetRequest request; // copies, labels and the set's seed
    core::GenerationSettings settings;
    std::string format;         // "pdf" or "json"
    core::SheetOptions options; // title, name line, "铺满整页", and where the booklet goes
    core::OutputFont font;
    std::int64_t stallLimit = core::kStallAttempts;
};

struct ClassSetFiles {
    core::ClassSet set;
    std::string bytes;                  // the PDF or the JSON
    std::optional<std::string> booklet; // the booklet's own PDF, with AnswerMode::File
    std::string error;                  // why nothing is to be written; empty when the bytes are good
};

// Whether a class set can be written in this format.
bool isClassSetFormat(const std::string& format);

// "AB" (any case) for an A/B pair, or a whole number from 2 to 60: the request's copies and labels.
std::optional<core::ClassSetRequest> classSetRequestFrom(const std::string& copies);

// Makes the set on the host (so that Ctrl-C stops it) and lays out its files.
ClassSetFiles classSetFiles(const ClassSetJob& job, core::HeadlessHost& host);

} // namespace pellumo::cli
