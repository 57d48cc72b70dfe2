#include "gui/shell/HelpViewer.h"

#include "gui/common/Placement.h"
#include "gui/shell/ClearButton.h"
#include "gui/shell/IconLibrary.h"
#include "gui/shell/Translations.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QShortcut>
#include <QRegularExpression>
#include <QSplitter>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

namespace tarkun::gui {

namespace {

// The browser needs a URL, hence the qrc: scheme; QFile reaches the same resources through the
// ":/" spelling used below.
const char* const HelpRoot = "qrc:/tarkun/help/";

// The pages of the window's language, in a folder of their own (help/de/); a page not
// translated yet is shown in English.
QString languageFolder()
{
    static const QString folder = [] {
        const QString language = translationLanguage().section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
        const QString path = QStringLiteral(":/tarkun/help/") + language + QLatin1Char('/');
        return !language.isEmpty() && QFile::exists(path + QStringLiteral("contents.html")) ? path : QString();
    }();
    return folder;
}

// The file of a help page (or topics.txt) in the window's language, else the English one.
QString pageFile(const QString& page)
{
    if (!languageFolder().isEmpty() && QFile::exists(languageFolder() + page))
        return languageFolder() + page;
    return QStringLiteral(":/tarkun/help/") + page;
}

// Loads each page the viewer opens in the window's language where there is one.
class HelpBrowser : public QTextBrowser {
public:
    QVariant loadResource(int type, const QUrl& name) override
    {
        if (type == QTextDocument::HtmlResource && name.scheme() == QLatin1String("qrc") &&
            name.path().startsWith(QLatin1String("/tarkun/help/")) && name.path().count(QLatin1Char('/')) == 3) {
            QFile page(pageFile(name.fileName()));
            if (page.open(QIODevice::ReadOnly))
                return page.readAll();
        }
        return QTextBrowser::loadResource(type, name);
    }
};

// The page field is a bare file name: it is appended to the help folder and also compared with the
// last part of the browser's URL, so a name containing a folder would not be matched.
struct HelpPage {
    QString page;
    QString Title;
    QString text; // plain text of the page, for the finder
};

// The topic table "topics.txt": number, page and title separated by tabs. A language's own
// table gives the titles of its pages.
std::map<int, QString> titlesIn(const QString& file);

const std::map<int, HelpPage>& topicTable()
{
    static const std::map<int, HelpPage> table = [] {
        std::map<int, HelpPage> t;
        QFile file(QStringLiteral(":/tarkun/help/topics.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return t;
        const std::map<int, QString> translated =
            languageFolder().isEmpty() ? std::map<int, QString>() : titlesIn(languageFolder() + QStringLiteral("topics.txt"));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString& line : lines) {
            if (line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList f = line.split(QLatin1Char('\t'));
            bool ok = false;
            int n = f.value(0).toInt(&ok);
            if (!ok || f.size() < 3)
                continue;
            HelpPage topic{f[1], f[2], {}};
            const QString file = pageFile(f[1]);
            if (file != QStringLiteral(":/tarkun/help/") + f[1] && translated.count(n))
                topic.Title = translated.at(n);
            QFile page(file);
            if (page.open(QIODevice::ReadOnly)) {
                QTextDocument doc;
                doc.setHtml(QString::fromUtf8(page.readAll()));
                topic.text = doc.toPlainText();
            }
            t.emplace(n, topic);
        }
        return t;
    }();
    return table;
}

std::map<int, QString> titlesIn(const QString& file)
{
    std::map<int, QString> titles;
    QFile table(file);
    if (!table.open(QIODevice::ReadOnly))
        return titles;
    for (const QString& line : QString::fromUtf8(table.readAll()).split(QLatin1Char('\n'))) {
        const QStringList f = line.split(QLatin1Char('\t'));
        bool ok = false;
        const int n = f.value(0).toInt(&ok);
        if (ok && f.size() >= 3 && !line.startsWith(QLatin1Char('#')))
            titles[n] = f[2];
    }
    return titles;
}

} // namespace

HelpViewer::HelpViewer(QWidget* parent, QWidget* over)
    : QWidget(parent, Qt::Window), browser_(new HelpBrowser), filter_(new QLineEdit), list_(new QListWidget),
      over_(over)
{
    setObjectName(QStringLiteral("THelpViewer"));
    setWindowTitle(tr("Tarkun Help"));
    setWindowIcon(IconLibrary::appIcon());

    auto* tools = new QToolBar;
    QAction* contents = tools->addAction(tr("&Contents"));
    QAction* back = tools->addAction(tr("&Back"));
    QAction* forward = tools->addAction(tr("&Forward"));
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QAction::triggered, this, [this] { openTopic(ContentsTopic); });
    connect(back, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    auto* finder = new QWidget;
    auto* finderLayout = new QVBoxLayout(finder);
    finderLayout->setContentsMargins(4, 4, 4, 4);
    auto* label = new QLabel(tr("&Type a word to find a topic:"));
    label->setBuddy(filter_);
    filter_->setObjectName(QStringLiteral("FilterBox"));
    addClearButton(*filter_);
    list_->setObjectName(QStringLiteral("TopicList"));
    finderLayout->addWidget(label);
    finderLayout->addWidget(filter_);
    finderLayout->addWidget(list_);

    browser_->setObjectName(QStringLiteral("HelpPage"));
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({QStringLiteral(":/tarkun/help")});

    auto* splitter = new QSplitter;
    splitter->addWidget(finder);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 500});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(splitter);
    resize(760, 520);

    for (const auto& [n, topic] : topicTable()) {
        auto* item = new QListWidgetItem(topic.Title, list_);
        item->setData(Qt::UserRole, n);
        item->setToolTip(topic.Title);
    }
    list_->sortItems();
    // The topic list is as wide as its longest title.
    const int titles = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() +
                       list_->verticalScrollBar()->sizeHint().width() + 2 * 4 + 4;
    splitter->setSizes({std::max(200, titles), 500});
    resize(std::max(760, titles + 500 + splitter->handleWidth()), 520);

    // Escape closes the window, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setObjectName(QStringLiteral("EscapeShortcut"));
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    connect(filter_, &QLineEdit::textChanged, this, &HelpViewer::applyFilter);
    connect(filter_, &QLineEdit::returnPressed, this, [this] {
        for (int i = 0; i < list_->count(); ++i)
            if (!list_->item(i)->isHidden()) {
                list_->setCurrentRow(i);
                openTopic(list_->item(i)->data(Qt::UserRole).toInt());
                return;
            }
    });
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openTopic(item->data(Qt::UserRole).toInt()); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openTopic(item->data(Qt::UserRole).toInt()); });
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        const QString page = url.fileName();
        for (const auto& [n, topic] : topicTable())
            if (topic.page == page)
                current_ = n;
    });
}

QList<int> HelpViewer::topicIds()
{
    QList<int> out;
    for (const auto& entry : topicTable())
        out << entry.first;
    return out;
}

QString HelpViewer::topicTitle(int topic)
{
    auto it = topicTable().find(topic);
    return it == topicTable().end() ? QString() : it->second.Title;
}

QString HelpViewer::currentTitle() const
{
    return topicTitle(current_);
}

// An unknown number falls back to the contents page; if that is missing as well, the page and the
// current topic stay unchanged.
void HelpViewer::openTopic(int topic)
{
    auto it = topicTable().find(topic);
    if (it == topicTable().end())
        it = topicTable().find(ContentsTopic);
    if (it == topicTable().end())
        return;
    current_ = it->first;
    browser_->setSource(QUrl(QLatin1String(HelpRoot) + it->second.page));
}

void HelpViewer::followModalDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    // A modal window that is the viewer itself or belongs to it cannot become its parent, since
    // that would make a cycle. In those cases, and with no modal window, the owner is null and the
    // viewer stands alone.
    QWidget* owner = modal && modal != this && !isAncestorOf(modal) ? modal : nullptr;
    // Changing the parent hides a window, so it is avoided when nothing changes.
    if (parentWidget() == owner)
        return;
    const QRect place = geometry();
    // A window that was never created has no position worth keeping; restoring one would only fix
    // an arbitrary place before showEvent() centres it.
    const bool placed = testAttribute(Qt::WA_WState_Created);
    // The flags are passed on because setParent() without them would reset them and embed the
    // viewer in the dialog.
    setParent(owner, windowFlags() | Qt::Window);
    if (placed)
        setGeometry(place);
}

void HelpViewer::present()
{
    followModalDialog();
    if (!isVisible())
        fitOnScreen(*this);
    show();
    raise();
    activateWindow();
}

void HelpViewer::showTopic(int topic)
{
    openTopic(topic);
    present();
}

void HelpViewer::showIndex()
{
    // Zero means that no page has been opened yet; otherwise the reader's page is left alone.
    if (current_ == 0)
        openTopic(ContentsTopic);
    present();
    filter_->setFocus(Qt::OtherFocusReason);
    // Selecting the old filter text lets the next typed word replace it.
    filter_->selectAll();
}

void HelpViewer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Centring happens on the first showing only, so later showings keep the place the user chose.
    if (placed_)
        return;
    placed_ = true;
    centreOver(*this, over_);
}

void HelpViewer::quit()
{
    close();
}

void HelpViewer::applyFilter(const QString& text)
{
    // Topics whose title holds every word come first, then those whose text does; each
    // group in alphabetical order. Enter opens the top one.
    const QStringList words = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An empty word list counts as a match, which is how clearing the filter brings all topics
    // back.
    auto holdsAll = [&words](const QString& s) {
        for (const QString& w : words)
            if (!s.contains(w, Qt::CaseInsensitive))
                return false;
        return true;
    };
    QList<QListWidgetItem*> items;
    // Taking an item out hands its ownership to this method, so each one must go back into the
    // list below, hidden or not.
    while (list_->count() > 0)
        items << list_->takeItem(0);
    QList<QListWidgetItem*> byTitle, byText, others;
    for (QListWidgetItem* item : items) {
        const HelpPage& topic = topicTable().at(item->data(Qt::UserRole).toInt());
        const bool title = holdsAll(topic.Title);
        // Title and text are searched together, so "map editor" matches with "map" in the title
        // and "editor" in the page. The line break keeps a word from matching across the seam.
        // With no words typed all topics land in one group, giving a plain alphabetical list.
        const bool match = title || holdsAll(topic.Title + QLatin1Char('\n') + topic.text);
        (words.isEmpty() || !title ? (match ? byText : others) : byTitle) << item;
    }
    auto byName = [](const QListWidgetItem* a, const QListWidgetItem* b) { return a->text() < b->text(); };
    for (auto* group : {&byTitle, &byText, &others}) {
        std::sort(group->begin(), group->end(), byName);
        for (QListWidgetItem* item : *group) {
            list_->addItem(item);
            // Hiding acts on the item's row in the list, so it has to follow addItem().
            item->setHidden(group == &others);
        }
    }
}

} // namespace tarkun::gui
