#pragma once
// The mission doctor's window, modeless: every finding of the open archive with where it is,
// what is wrong and what to do. Choosing a finding that names an entry asks the main window
// to select that entry.

#include "doctor/MissionDoctor.h"

#include <QWidget>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarkun::gui {

class TMainServices;

class TMissionDoctor : public QWidget {
    Q_OBJECT
public:
    explicit TMissionDoctor(TMainServices& services, QWidget* parent = nullptr);

    // Shows the window and checks the open archive again.
    void CheckArchive();
    const std::vector<TFinding>& Findings() const { return findings_; }

    static constexpr int HelpTopic = 5300;

    QLabel* SummaryLabel = nullptr;
    QTreeWidget* FindingList = nullptr;
    QLabel* AdviceLabel = nullptr;
    QPushButton* RecheckBtn = nullptr;
    QPushButton* HelpBtn = nullptr;
    QPushButton* CloseBtn = nullptr;

signals:
    // The entry (its name as stored) that the chosen finding is about.
    void EntryChosen(const std::string& name);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FindingChosen(QTreeWidgetItem* item);

    TMainServices& services_;
    std::vector<TFinding> findings_;
    bool placed_ = false;
};

} // namespace tarkun::gui
