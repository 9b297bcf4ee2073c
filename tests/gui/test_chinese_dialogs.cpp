// Qt's own dialogs speak Chinese once the program has installed Qt's translations: the buttons of
// a message box and the labels of a file dialog, as the program shows them.

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include "gui/common/QtTranslations.h"

class ChineseDialogsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(pellumo::gui::installQtChineseTranslations(*qApp)); }

    void messageBoxButtons_areChinese_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("是") << int(QMessageBox::Yes) << QString::fromUtf8("是");
        QTest::newRow("否") << int(QMessageBox::No) << QString::fromUtf8("否");
        QTest::newRow("取消") << int(QMessageBox::Cancel) << QString::fromUtf8("取消");
    }

    void messageBoxButtons_areChinese() {
        QFETCH(int, button);
        QFETCH(QString, text);
        QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QAbstractButton* shown = box.button(static_cast<QMessageBox::StandardButton>(button));
        QVERIFY(shown);
        // Mnemonics ("取消(&C)") are no part of what the user reads.
        QCOMPARE(QString(shown->text()).remove(QRegularExpression(QStringLiteral("\\(&.\\)|&"))), text);
    }

    void fileDialog_labelsAndButtons_areChinese() {
        // Qt's own dialog, as on desktops without a native one.
        QFileDialog dialog(nullptr, QStringLiteral("打开"), QDir::tempPath());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.show();
        auto* fileNameLabel = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        auto* lookInLabel = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        QVERIFY(fileNameLabel && lookInLabel);
        QVERIFY2(fileNameLabel->text().contains(QString::fromUtf8("文件名")),
                 qPrintable(fileNameLabel->text()));
        QVERIFY2(lookInLabel->text().contains(QString::fromUtf8("查找")), qPrintable(lookInLabel->text()));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        QVERIFY2(buttons->button(QDialogButtonBox::Cancel)->text().contains(QString::fromUtf8("取消")),
                 qPrintable(buttons->button(QDialogButtonBox::Cancel)->text()));
        QVERIFY2(buttons->button(QDialogButtonBox::Open)->text().contains(QString::fromUtf8("打开")),
                 qPrintable(buttons->button(QDialogButtonBox::Open)->text()));
    }
};

QTEST_MAIN(ChineseDialogsTest)
#include "test_chinese_dialogs.moc"
