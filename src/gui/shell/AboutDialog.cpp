/*
 * Builds a modeless About box with a drag-and-drop game in its lower half. A drag that starts on a
 * spare button carries that button's object name in a format of the program's own; the bin takes
 * that format alone and passes the name to recycle(), which hides the button. A spare counts as
 * recycled while it is hidden, so the bin's count and the message are both worked out from the
 * hidden state. For that reason resetGame() and recycle() need the spares and the bin to exist,
 * and the constructor starts the game as its last step.
 */
#include "gui/shell/AboutDialog.h"

#include "gui/shell/IconLibrary.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace tarkun::gui {

namespace {

// A spare OK button: clicking it does nothing but hint at the game; dragging it starts one.
class SpareOk : public QPushButton {
public:
    // The object name is the button's identity in the game: it travels in the drag and recycle()
    // searches for it, so two spares must not share one.
    SpareOk(const QString& name, QWidget* parent) : QPushButton(QCoreApplication::translate("TAboutBox", "OK"), parent)
    {
        setObjectName(name);
        // Push buttons in a dialog are auto-default unless told otherwise; without this a focused
        // spare would take the Enter key from the real OK button.
        setAutoDefault(false);
        setToolTip(QCoreApplication::translate("TAboutBox", "A spare OK button: drag it onto the recycling bin"));
        setAccessibleDescription(toolTip());
    }

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // The press point, in the button's own coordinates, serves twice: as the origin for the
        // drag threshold and as the hot spot of the dragged picture. The base class still gets the
        // event, or clicks would stop working.
        if (e->button() == Qt::LeftButton)
            pressedAt_ = e->position().toPoint();
        QPushButton::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // Move events report no single button, so the held-buttons mask is tested here. The
        // distance is the sum of both axes: 4 across and 3 down make 7, which stays an ordinary
        // press while the start distance is 10.
        if (!(e->buttons() & Qt::LeftButton) ||
            (e->position().toPoint() - pressedAt_).manhattanLength() < QApplication::startDragDistance()) {
            QPushButton::mouseMoveEvent(e);
            return;
        }
        // The drag takes over the mouse, so the button may not see the release and would stay
        // drawn as pressed. Raising it before grab() also gives the drag picture the raised look.
        setDown(false);
        auto* data = new QMimeData;
        data->setData(QString::fromLatin1(AboutDialog::SpareMime), objectName().toUtf8());
        auto* drag = new QDrag(this);
        // The drag object takes ownership of the data here, so neither is deleted by hand.
        drag->setMimeData(data);
        drag->setPixmap(grab());
        drag->setHotSpot(pressedAt_);
        // Blocks until the drag ends. The drop handler may already have hidden this button by
        // then, and the result is not needed because recycle() does the bookkeeping.
        drag->exec(Qt::MoveAction);
    }

private:
    QPoint pressedAt_;
};

// One of the bin's three chasing arrows, turned by angle degrees about the centre.
void arrow(QPainter& p, const QPointF& centre, double radius, double angle)
{
    // The saved state confines the shift, the turn and the brush change to this arrow; otherwise
    // the angles of successive calls would add up.
    p.save();
    p.translate(centre);
    p.rotate(angle);
    QPainterPath path;
    path.moveTo(-radius * 0.55, radius * 0.45);
    path.lineTo(radius * 0.35, -radius * 0.55);
    p.drawPath(path);
    QPolygonF head;
    head << QPointF(radius * 0.55, -radius * 0.75) << QPointF(radius * 0.45, -radius * 0.25)
         << QPointF(radius * 0.05, -radius * 0.55);
    // Filling the head with the pen's colour makes it solid in the same colour as the shaft.
    p.setBrush(p.pen().color());
    p.drawPolygon(head);
    p.restore();
}

} // namespace

// The bin keeps a reference to the dialog and calls it on a drop, so the dialog must outlive it;
// as a child of that dialog it does.
RecycleBin::RecycleBin(AboutDialog& box, QWidget* parent) : QWidget(parent), box_(box)
{
    setObjectName(QStringLiteral("RecycleBin"));
    setAcceptDrops(true);
    setMinimumSize(sizeHint());
    setAccessibleName(tr("Recycling bin"));
}

void RecycleBin::setCount(int count)
{
    count_ = count;
    update();
}

// Everything is laid out from the widget's size. At 64 by 72 the area runs from 6 to 58 across and
// 4 to 70 down, the rim lies at 4 + 8 + 4 = 16, and the body narrows from 8..56 at the rim to
// 13..51 at the bottom.
void RecycleBin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green(40, 140, 70);
    const QRectF area = QRectF(rect()).adjusted(6, 4, -6, -2);
    const double lidHeight = 8;
    // The body: a tapered can.
    QPolygonF body;
    const double top = area.top() + lidHeight + 4;
    body << QPointF(area.left() + 2, top) << QPointF(area.right() - 2, top)
         << QPointF(area.right() - 7, area.bottom()) << QPointF(area.left() + 7, area.bottom());
    p.setPen(QPen(green.darker(140), 2));
    p.setBrush(green);
    p.drawPolygon(body);
    // Buttons inside show above the rim.
    p.setBrush(palette().color(QPalette::Button));
    // At most three buttons are drawn, however high the count. They start 8, 17 and 26 from the
    // left edge and are 14 wide, so they overlap; the middle one sits 3 higher.
    for (int i = 0; i < std::min(count_, 3); ++i)
        p.drawRoundedRect(QRectF(area.left() + 8 + i * 9, top - 5 - (i % 2) * 3, 14, 7), 2, 2);
    // The lid, lifted and tilted while a button hovers over the bin.
    p.save();
    // The origin moves to the lid's lower left corner, which acts as the hinge: a negative angle
    // turns anticlockwise and lifts the right end. Closed, the lid is drawn 4 lower so that its
    // bottom edge meets the rim.
    p.translate(area.left(), area.top() + lidHeight);
    if (open_)
        p.rotate(-25);
    p.setBrush(green.darker(115));
    p.drawRoundedRect(QRectF(0, -lidHeight + (open_ ? 0 : 4), area.width(), lidHeight), 3, 3);
    p.restore();
    // The recycling sign: three arrows chasing each other.
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    const QPointF centre((area.left() + area.right()) / 2, (top + area.bottom()) / 2 + 1);
    const double radius = std::min(area.width(), area.bottom() - top) * 0.34;
    for (int k = 0; k < 3; ++k)
        arrow(p, centre, radius, k * 120.0);
}

// Without acceptance here Qt would not deliver the drop to the bin. Drags of another format return
// early and leave the lid shut.
void RecycleBin::dragEnterEvent(QDragEnterEvent* e)
{
    if (!e->mimeData()->hasFormat(QString::fromLatin1(AboutDialog::SpareMime)))
        return;
    e->setDropAction(Qt::MoveAction);
    e->accept();
    open_ = true;
    update();
}

void RecycleBin::dragLeaveEvent(QDragLeaveEvent*)
{
    open_ = false;
    update();
}

void RecycleBin::dropEvent(QDropEvent* e)
{
    // A drop is not followed by a leave event, so the lid has to be closed here as well, and
    // before the checks so that a refused drop closes it too.
    open_ = false;
    update();
    if (!e->mimeData()->hasFormat(QString::fromLatin1(AboutDialog::SpareMime)))
        return;
    // The move is accepted only if the dialog really hid a button; an unknown name or one already
    // recycled leaves the event unaccepted.
    if (box_.recycle(QString::fromUtf8(e->mimeData()->data(QString::fromLatin1(AboutDialog::SpareMime))))) {
        e->setDropAction(Qt::MoveAction);
        e->accept();
    }
}

AboutDialog::AboutDialog(QWidget* parent, const QString& version)
    : QDialog(parent), version_(new QLabel), game_(new QLabel), bin_(nullptr)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(tr("About Tarkun"));
    setModal(false);

    auto* picture = new QLabel;
    picture->setPixmap(IconLibrary::appIcon().pixmap(64, 64));
    auto* name = new QLabel(tr("Tarkun"));
    name->setObjectName(QStringLiteral("ProductName"));
    QFont f = name->font();
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setBold(true);
    name->setFont(f);
    const QString v = version.isEmpty() ? QCoreApplication::applicationVersion() : version;
    version_->setObjectName(QStringLiteral("Version"));
    // With no version from either source the label stays empty instead of showing the word
    // "Version" alone.
    version_->setText(v.isEmpty() ? QString() : tr("Version ") + v);
    auto* what = new QLabel(tr("HOG archive tool for level designers"));

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(version_);
    text->addWidget(what);
    text->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    // The game: spare OK buttons beside a recycling bin.
    auto* spares = new QHBoxLayout;
    for (int i = 1; i <= SpareCount; ++i) {
        auto* spare = new SpareOk(QStringLiteral("SpareOK%1").arg(i), this);
        // A click changes the message but not the state of the game; the next updateGameText()
        // replaces the hint.
        connect(spare, &QPushButton::clicked, this, [this] {
            game_->setText(tr("Not that one: drag the spare OK buttons onto the recycling bin."));
        });
        // A recycled button leaves its place empty: the bin stays where it was.
        QSizePolicy policy = spare->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        spare->setSizePolicy(policy);
        spares_.push_back(spare);
        spares->addWidget(spare);
    }
    spares->addStretch();
    bin_ = new RecycleBin(*this, this);
    spares->addWidget(bin_);
    game_->setObjectName(QStringLiteral("GameText"));
    game_->setWordWrap(true);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(6);
    layout->addLayout(spares);
    layout->addWidget(game_);
    layout->addWidget(buttons);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Has to come after the spares and the bin are created, since it touches both.
    resetGame();
}

// The game restarts only when the box was not visible; calling this again while it is open keeps
// the progress and just brings the box forward.
void AboutDialog::showModeless()
{
    if (!isVisible())
        resetGame();
    show();
    raise();
    activateWindow();
}

QString AboutDialog::versionText() const
{
    return version_->text();
}

// Hiding comes first because the count is derived from what is left: after the first spare
// sparesLeft() gives 3 and the bin gets 4 - 3 = 1. The hidden test stops the same button from
// being counted twice.
bool AboutDialog::recycle(const QString& spareName)
{
    for (QPushButton* spare : spares_) {
        if (spare->objectName() == spareName && !spare->isHidden()) {
            spare->hide();
            bin_->setCount(SpareCount - sparesLeft());
            updateGameText();
            return true;
        }
    }
    return false;
}

// Asks isHidden() rather than isVisible(), because children of a dialog that is not on screen are
// never visible, though they have not been recycled.
int AboutDialog::sparesLeft() const
{
    int left = 0;
    for (const QPushButton* spare : spares_)
        left += spare->isHidden() ? 0 : 1;
    return left;
}

QString AboutDialog::gameText() const
{
    return game_->text();
}

void AboutDialog::resetGame()
{
    for (QPushButton* spare : spares_)
        spare->show();
    bin_->setCount(0);
    updateGameText();
}

// With four spares the message is the introduction, with 3 or 2 it gives the number, 1 has its own
// singular wording, and 0 ends the game.
void AboutDialog::updateGameText()
{
    const int left = sparesLeft();
    if (left == SpareCount)
        game_->setText(tr("This box has too many OK buttons. Drag the spare ones onto the recycling bin."));
    else if (left > 0)
        game_->setText(left == 1 ? tr("One spare OK button to go.") : tr("%1 spare OK buttons to go.").arg(left));
    else
        game_->setText(tr("All tidy: one OK button is plenty. Thank you for recycling!"));
}

} // namespace tarkun::gui
