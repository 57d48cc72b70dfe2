#pragma once
// Shows one picture as large as fits, whole pixels kept sharp when enlarged, on a chequered
// ground where it is transparent.

#include <QImage>
#include <QWidget>

namespace tarkun {
struct TRgbaImage;
}

namespace tarkun::gui {

// A copy of the pixels as a Qt image.
QImage ToQImage(const TRgbaImage& image);

class TPictureView : public QWidget {
    Q_OBJECT
public:
    explicit TPictureView(QWidget* parent = nullptr);
    void SetImage(const QImage& image);
    const QImage& Image() const { return image_; }
    // The largest scale that fits, as a whole number when at least 1.
    double Scale() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage image_;
};

} // namespace tarkun::gui
