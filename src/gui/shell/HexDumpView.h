#pragma once
// A read-only hex dump of a file given by its path: rows of an address, 16 bytes in
// hexadecimal and the bytes as characters. Only the rows on screen are read, so large files
// scroll smoothly; the file is opened for each read and closed again.

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QColor>
#include <QString>
#include <cstdint>

namespace tarkun::gui {

class HexDumpView : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int BytesPerRow = 16;

    explicit HexDumpView(QWidget* parent = nullptr);

    // Shows the file at path from its start. False (and an empty view) when it cannot be read.
    bool setFileName(const QString& path);
    void clear();
    QString fileName() const { return path_; }
    int64_t fileSize() const { return size_; }

    // The accents of the address and character columns, chosen by the lightness of the
    // palette's Base so that both keep 4.5:1 against it: navy and maroon on a light Base,
    // light blue and rose on a dark one.
    QColor addressColor() const;
    QColor charColor() const;

    // First row on screen and number of (whole or partial) rows that fit.
    int64_t topRow() const;
    int visibleRows() const;
    int64_t rowCount() const;
    void scrollToRow(int64_t row);

    // Text of one row as it is painted: "00000010  41 42 ...  AB..".
    QString rowText(int64_t row);
    // How many bytes were read from the file so far (for checking that only visible rows are read).
    int64_t bytesRead() const { return bytesRead_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateScrollBar();
    // Bytes of rows [first, first + rows), read from the file (cached for the last window).
    QByteArray readRows(int64_t first, int rows);
    int lineHeight() const;
    static QChar printable(unsigned char b);
    bool darkBase() const;

    QString path_;
    int64_t size_ = 0;
    int64_t cacheOffset_ = -1;
    QByteArray cache_;
    int64_t bytesRead_ = 0;
};

} // namespace tarkun::gui
