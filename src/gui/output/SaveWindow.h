#pragma once
// The save window: a small file chooser of its own (drive list, folder tree, file name, type list)
// that writes the last generated worksheet as a Word document, a GBK text file, an RTF file or a
// PDF file, can create and delete folders, and can open the saved file afterwards. It closes itself
// half a second after a save.

#include <QDialog>
#include <QString>
#include <QTime>
#include <QTimer>

#include <string>

#include "core/render/OutputFont.h"
#include "platform/SheetChoices.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeView;

namespace pellumo::gui {

class MainWindowState;
class SheetChoicesBox;

class SaveWindow : public QDialog {
    Q_OBJECT
public:
    struct Params {
        std::string worksheet;
        core::OutputFont font;
        int formulaKind = 0;
        QString programFolder;
        // The sheet's items and what was last chosen for pages (PDF) and for files (Word, RTF,
        // TXT). Without items, every file is the worksheet's own.
        SheetRecord sheet;
        SheetChoices pageChoices = SheetChoices::pageDefaults();
        SheetChoices fileChoices = SheetChoices::fileDefaults();
    };

    SaveWindow(Params params, QWidget* parent = nullptr);
    ~SaveWindow() override;

    // The main window's save command: refuses an empty worksheet, else opens the window modal.
    static void saveCommand(QWidget* owner, MainWindowState& state);

    // The default file name at a time: hour, minute and second in decimal without leading zeros,
    // joined (09:05:07 gives "957").
    static QString defaultFileName(const QTime& time);

    QString currentFolder() const { return m_currentFolder; }
    void setCurrentFolder(const QString& folder);
    // The file of the last successful save of this window, empty before one.
    QString savedFilePath() const { return m_savedFilePath; }
    // The answer key's own file of the last save, when it was asked for as a separate file.
    QString savedKeyPath() const { return m_savedKeyPath; }
    // The choices as the window holds them now, for pages and for files.
    SheetChoices pageChoices() const;
    SheetChoices fileChoices() const;

public Q_SLOTS:
    void save();
    void saveAndOpen();
    void newFolder();
    void deleteFolder();

private:
    void buildControls();
    void buildFolderPane();
    void buildFileChoices();
    void buildButtons();
    void fillDrives();
    void revealCurrentFolder();
    void showCurrentFolder();
    void onTypeChosen(int type);
    core::SheetOptions sheetOptions() const;
    void performSave(bool openAfterSave);
    // Whether the typed name and the current folder can take a file; says why not when not.
    bool targetAccepted(const QString& name);
    void finish();

    Params m_params;
    QString m_currentFolder;
    QString m_savedFilePath;
    QString m_savedKeyPath;
    bool m_openAfterSave = false;
    int m_shownType = -1; // the type whose choices the sheet box shows

    QComboBox* m_drives = nullptr;
    QTreeView* m_folders = nullptr;
    QLabel* m_folderPath = nullptr;
    QFileSystemModel* m_folderModel = nullptr;
    QLineEdit* m_fileName = nullptr;
    QComboBox* m_types = nullptr;
    QLabel* m_status = nullptr;
    SheetChoicesBox* m_sheetChoices = nullptr;
    QMenu* m_folderMenu = nullptr;
    QTimer* m_closeTimer = nullptr;
};

} // namespace pellumo::gui
