#pragma once
// The "生成多份" window: a class set of the current settings, an A/B pair or one sheet per pupil
// (2 to 60), each variant with its own code, saved as one PDF file or one Word document, or
// printed as one job through the print window; each variant starts a new page, and the answer
// booklet with every variant's key follows when asked for.
// The window fills a request, hands it to the core class set and shows what comes back.

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "core/generation/ClassSet.h"
#include "core/output/WorksheetExport.h"
#include "core/render/OutputFont.h"
#include "core/sheet/SheetPlan.h"
#include "platform/SheetChoices.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace pellumo::core {
class QuestionBank;
}

namespace pellumo::gui {

class RememberedSettings;

class ClassSetWindow : public QDialog {
    Q_OBJECT
public:
    struct Params {
        core::GenerationSettings settings; // as the generate command checked them
        core::WordProblemSource words;
        core::OutputFont outputFont;
        QString programFolder;
        std::string defaultTitle;
        SheetChoices choices;                     // title, name line, "铺满整页"
        RememberedSettings* remembered = nullptr; // for the print window
        // A plan of several parts: each variant runs the whole plan from its own starting number,
        // and its code names the file and that number; `settings` then hold the first part's.
        // Empty: the variants are made of `settings` alone.
        std::optional<core::SheetPlan> plan;
        std::string sheetName;
        const core::QuestionBank* bank = nullptr; // the plan's word-problem sections
    };

    explicit ClassSetWindow(Params params, QWidget* parent = nullptr);
    ~ClassSetWindow() override;

    // The request the controls describe now (the starting number is drawn when a set is made).
    core::ClassSetRequest request() const;
    bool bookletChosen() const;
    // The last set made by this window (null before one), and the file it was last saved to.
    std::shared_ptr<const core::ClassSet> lastSet() const { return m_lastSet; }
    QString savedFilePath() const { return m_savedFilePath; }

public Q_SLOTS:
    void savePdf();
    void saveWord();
    void print();

private:
    // Makes a set of the request, showing the progress; null (with the reason shown) when refused.
    std::shared_ptr<const core::ClassSet> makeSet();
    core::SheetOptions pageOptions() const;
    // Makes a set and saves it as one file of the type (PDF or Word) where the teacher says.
    void saveAs(core::ExportType type);
    void setBusy(bool busy);
    QGroupBox* buildCopiesGroup();
    QHBoxLayout* buildButtons();

    Params m_params;
    std::shared_ptr<const core::ClassSet> m_lastSet;
    QString m_savedFilePath;

    QRadioButton* m_abPair = nullptr;
    QRadioButton* m_perPupil = nullptr;
    QSpinBox* m_copies = nullptr;
    QCheckBox* m_booklet = nullptr;
    QCheckBox* m_answerBoxes = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_saveWordButton = nullptr;
    QPushButton* m_printButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};

} // namespace pellumo::gui
