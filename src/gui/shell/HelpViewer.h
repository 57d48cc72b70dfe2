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

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // Topic numbers the program asks for.
    static constexpr int ContentsTopic = 100;
    static constexpr int PropertiesTopic = 3000;
    static constexpr int MissionWizardTopic = 4000;
    static constexpr int TxbEditorTopic = 5000;

    // On its first showing the window is centred over `over` (the main window).
    explicit HelpViewer(QWidget* parent = nullptr, QWidget* over = nullptr);

    // Shows the window on a topic; an unknown number shows the contents page.
    void showTopic(int topic);
    // Shows the window with the topic finder focused.
    void showIndex();
    // Closes the window (the main window calls this when it closes).
    void quit();

    int currentTopic() const { return current_; }
    QString currentTitle() const;
    static QList<int> topicIds();
    static QString topicTitle(int topic);
    QTextBrowser* browser() const { return browser_; }
    QLineEdit* filterBox() const { return filter_; }
    QListWidget* topicList() const { return list_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applyFilter(const QString& text);
    void openTopic(int topic);
    // Help asked for from a modal dialog must stay usable beside it: the viewer becomes a
    // window of that dialog (a modal dialog blocks every window but its own), and goes back
    // to standing alone otherwise.
    void followModalDialog();
    void present();

    QTextBrowser* browser_;
    QLineEdit* filter_;
    QListWidget* list_;
    int current_ = 0;
    QPointer<QWidget> over_;
    bool placed_ = false;
};

} // namespace tarkun::gui
