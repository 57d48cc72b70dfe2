#pragma once
// The mission doctor's window, modeless: every finding of the open archive with where it is,
// what is wrong and what to do. Choosing a finding that names an entry asks the main window
// to select that entry; double-clicking a briefing's finding opens the briefing editor at
// its line.

#include "doctor/MissionDoctor.h"

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarkun::gui {

class MainServices;

class MissionDoctorWindow : public QWidget {
    Q_OBJECT
public:
    explicit MissionDoctorWindow(MainServices& services, QWidget* parent = nullptr);

    // Shows the window and checks the open archive again.
    void checkArchive();
    const std::vector<Finding>& findings() const { return findings_; }

    static constexpr int HelpTopic = 5300;

    QLabel* summaryLabel_ = nullptr;
    QTreeWidget* findingList_ = nullptr;
    QLabel* adviceLabel_ = nullptr;
    QPushButton* recheckBtn_ = nullptr;
    QPushButton* helpBtn_ = nullptr;
    QPushButton* closeBtn_ = nullptr;

signals:
    // The entry (its name as stored) that the chosen finding is about.
    void entryChosen(const std::string& name);

protected:
    void showEvent(QShowEvent* event) override;
    // Escape closes the window, as it closes the dialogs.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void findingChosen(QTreeWidgetItem* item);
    void findingOpened(QTreeWidgetItem* item);

    MainServices& services_;
    std::vector<Finding> findings_;
    bool placed_ = false;
};

} // namespace tarkun::gui
