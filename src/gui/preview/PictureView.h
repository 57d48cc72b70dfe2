#pragma once
// Shows one picture as large as fits, whole pixels kept sharp when enlarged, on a chequered
// ground where it is transparent.

#include <QImage>
#include <QWidget>

namespace tarkun {
struct RgbaImage;
}

namespace tarkun::gui {

// A copy of the pixels as a Qt image.
QImage toQImage(const RgbaImage& image);

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);
    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    // The largest scale that fits, as a whole number when at least 1.
    double scale() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage image_;
};

} // namespace tarkun::gui
