/*
 * Builds the group box of sheet choices and moves a SheetChoices value in and out of it.
 * setChoices fills the controls with their signals blocked, so loading emits no changed();
 * choices() reads the controls back. An answer mode that the list cannot show is held in
 * m_unshownAnswers, and choices() returns it until the teacher picks an entry.
 */
#include "gui/output/SheetChoicesBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "platform/Utf8Text.h"

namespace pellumo::gui {

namespace {
namespace texts {
const QString kGroup = QStringLiteral("试卷");
const QString kTitle = QStringLiteral("标题");
const QString kHeader = QStringLiteral("姓名栏");
const QString kAnswers = QStringLiteral("答案");
const QString kNoAnswers = QStringLiteral("不要答案");
const QString kAnswersOnPages = QStringLiteral("附在试卷后面");
const QString kAnswersInFile = QStringLiteral("单独保存");
const QString kFillPage = QStringLiteral("铺满整页");
const QString kAnswerBoxes = QStringLiteral("答题卡");
const QString kAnswerBoxesTip =
    QStringLiteral("每道题后面印答题格，页角印定位块和二维码，学生写完后扫描即可批改");
const QString kHeaderTip = QStringLiteral("姓名：______ 班级：______ 日期：______ 用时：______ 得分：______");
} // namespace texts
} // namespace

SheetChoicesBox::SheetChoicesBox(bool separateFile, QWidget* parent)
    : QGroupBox(texts::kGroup, parent), m_separateFile(separateFile) {
    setObjectName(QStringLiteral("sheetChoicesGroup"));
    m_title = new QCheckBox(texts::kTitle, this);
    m_title->setObjectName(QStringLiteral("sheetTitleCheck"));
    m_titleText = new QLineEdit(this);
    m_titleText->setObjectName(QStringLiteral("sheetTitleEdit"));
    m_header = new QCheckBox(texts::kHeader, this);
    m_header->setObjectName(QStringLiteral("nameLineCheck"));
    m_header->setToolTip(texts::kHeaderTip);
    m_fillPage = new QCheckBox(texts::kFillPage, this);
    m_fillPage->setObjectName(QStringLiteral("fillPageCheck"));
    m_answerBoxes = new QCheckBox(texts::kAnswerBoxes, this);
    m_answerBoxes->setObjectName(QStringLiteral("answerBoxesCheck"));
    m_answerBoxes->setToolTip(texts::kAnswerBoxesTip);
    auto* answersLabel = new QLabel(texts::kAnswers, this);
    // choices() and setChoices read an entry's index as the AnswerMode, so the items must stay in
    // the order of that enum's values.
    m_answers = new QComboBox(this);
    m_answers->setObjectName(QStringLiteral("answersList"));
    m_answers->addItem(texts::kNoAnswers);
    m_answers->addItem(texts::kAnswersOnPages);
    // Without a separate file the list has two entries, so a mode whose value is 2 or more cannot
    // be shown here.
    if (m_separateFile)
        m_answers->addItem(texts::kAnswersInFile);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setVerticalSpacing(4);
    layout->addWidget(m_title, 0, 0);
    layout->addWidget(m_titleText, 0, 1, 1, 3);
    layout->addWidget(m_header, 1, 0);
    layout->addWidget(m_fillPage, 1, 1);
    layout->addWidget(answersLabel, 1, 2, Qt::AlignRight);
    layout->addWidget(m_answers, 1, 3);
    layout->addWidget(m_answerBoxes, 2, 0);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);

    // Only the user's toggles reach this connection, because setChoices blocks the check's signals
    // and sets the enabled state itself.
    connect(m_title, &QCheckBox::toggled, m_titleText, &QWidget::setEnabled);
    for (QCheckBox* box : {m_title, m_header, m_fillPage, m_answerBoxes})
        connect(box, &QCheckBox::toggled, this, &SheetChoicesBox::changed);
    // Picking an entry drops any kept unshown mode, so from then on the list's own index is the
    // choice.
    connect(m_answers, &QComboBox::currentIndexChanged, this, [this] {
        m_unshownAnswers.reset();
        Q_EMIT changed();
    });
    // editingFinished fires once, when the field loses focus or Enter is pressed, and never for
    // the setText in setChoices.
    connect(m_titleText, &QLineEdit::editingFinished, this, &SheetChoicesBox::changed);
}

void SheetChoicesBox::setChoices(const SheetChoices& choices, const std::string& defaultTitle) {
    // Blocking m_answers also stops the lambda above from clearing m_unshownAnswers right after it
    // is set below.
    const QSignalBlocker blockTitle(m_title), blockHeader(m_header), blockFill(m_fillPage),
        blockAnswers(m_answers), blockBoxes(m_answerBoxes);
    m_defaultTitle = defaultTitle;
    m_title->setChecked(choices.title);
    m_titleText->setEnabled(choices.title);
    m_titleText->setText(qs(choices.titleFor(defaultTitle)));
    m_header->setChecked(choices.header);
    m_fillPage->setChecked(choices.fillPage);
    m_answerBoxes->setChecked(choices.answerBoxes);
    int answers = static_cast<int>(choices.answers);
    m_unshownAnswers.reset();
    // Example: a box with two entries and a mode of value 2 keeps that mode aside and shows the
    // AnswerMode::Pages entry.
    if (answers >= m_answers->count()) {
        m_unshownAnswers = choices.answers;
        answers = static_cast<int>(core::AnswerMode::Pages);
    }
    m_answers->setCurrentIndex(answers);
}

SheetChoices SheetChoicesBox::choices() const {
    SheetChoices choices;
    choices.title = m_title->isChecked();
    choices.header = m_header->isChecked();
    choices.fillPage = m_fillPage->isChecked();
    // A disabled box gives no answer boxes even when it is checked. It keeps its check, so the
    // choice comes back once it is offered again.
    choices.answerBoxes = m_answerBoxes->isEnabled() && m_answerBoxes->isChecked();
    choices.answers =
        m_unshownAnswers.value_or(static_cast<core::AnswerMode>(qMax(0, m_answers->currentIndex())));
    const std::string typed = m_titleText->text().trimmed().toStdString();
    // A title that trims to empty or to the default is not stored. titleTextFor records which
    // default the typed title replaced.
    if (!typed.empty() && typed != m_defaultTitle) {
        choices.titleText = typed;
        choices.titleTextFor = m_defaultTitle;
    }
    return choices;
}

void SheetChoicesBox::setAnswerBoxesOffered(bool offered) {
    m_answerBoxes->setEnabled(offered);
}

} // namespace pellumo::gui
