#pragma once
// The program's help window: pages built into the program, opened by topic number, and a
// topic finder (a filter box over the list of topics) beside the page.

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace tarkun::gui {

class THelpViewer : public QWidget {
    Q_OBJECT
public:
    // Topic numbers the program asks for.
    static constexpr int ContentsTopic = 100;
    static constexpr int PropertiesTopic = 3000;
    static constexpr int MissionWizardTopic = 4000;
    static constexpr int TXBEditorTopic = 5000;

    // On its first showing the window is centred over `over` (the main window).
    explicit THelpViewer(QWidget* parent = nullptr, QWidget* over = nullptr);

    // Shows the window on a topic; an unknown number shows the contents page.
    void ShowTopic(int topic);
    // Shows the window with the topic finder focused.
    void ShowIndex();
    // Closes the window (the main window calls this when it closes).
    void Quit();

    int CurrentTopic() const { return current_; }
    QString CurrentTitle() const;
    static QList<int> Topics();
    static QString TopicTitle(int topic);
    QTextBrowser* Browser() const { return browser_; }
    QLineEdit* FilterBox() const { return filter_; }
    QListWidget* TopicList() const { return list_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ApplyFilter(const QString& text);
    void OpenTopic(int topic);
    // Help asked for from a modal dialog must stay usable beside it: the viewer becomes a
    // window of that dialog (a modal dialog blocks every window but its own), and goes back
    // to standing alone otherwise.
    void FollowModalDialog();
    void Present();

    QTextBrowser* browser_;
    QLineEdit* filter_;
    QListWidget* list_;
    int current_ = 0;
    QPointer<QWidget> over_;
    bool placed_ = false;
};

} // namespace tarkun::gui
