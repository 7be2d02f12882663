#pragma once
// A shown list on a 780 x 300 surface with five data columns, as the main
// window sets it up, and helpers to read its picture and drive its mouse.
#include "datepicker/widgets/CalanderForm.h"
#include "filelist/widgets/ListPlus.h"
#include "scrollbar/RealvScroll.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <gtest/gtest.h>

// Pixels of exactly this colour inside a rectangle of a picture.
inline int count(const QImage& image, const QRect& area, QColor colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += QColor(image.pixel(x, y)) == colour;
    return n;
}

// Text is drawn antialiased, so its colour is no exact pixel value: its ink
// is every clearly dark pixel, told apart by hue.
enum class Ink { Any, Neutral, Red, Green };
inline int ink(const QImage& image, const QRect& area, Ink kind = Ink::Any) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int r = qRed(p), g = qGreen(p), b = qBlue(p);
            if (qGray(p) >= 200)
                continue;
            switch (kind) {
            case Ink::Any:
                ++n;
                break;
            case Ink::Neutral:
                n += std::max({r, g, b}) - std::min({r, g, b}) < 16;
                break;
            case Ink::Red:
                n += r > g + 40 && r > b + 40;
                break;
            case Ink::Green:
                n += g > r + 24 && g > b + 24;
                break;
            }
        }
    return n;
}

class ListPlusFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 780;
    static constexpr int kHeight = 300;

    void SetUp() override {
        list.setCSelect(columnsShown());
        list.resize(kWidth, kHeight);
        list.show();
    }

    virtual int columnsShown() const { return 5; }

    // Rows with short texts in all five columns; row r's name is "name<r>".
    void fill(int rows) {
        RowTexts texts;
        for (int r = 0; r < rows; ++r)
            texts.append(QStringLiteral("d%1|m%1|name%1|new%1|%1").arg(r));
        list.model().AddArray(texts);
    }

    QImage picture() { return list.grab().toImage(); }
    QColor pixel(int x, int y) { return QColor(picture().pixel(x, y)); }
    int rowTop(int slot) const { return 18 + slot * list.RowHeight(); }
    int left(int k) const { return list.columns().ColumnLeft[std::size_t(k)]; }

    void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QWidget* surface = list.surface();
        QMouseEvent event(type, at, surface->mapToGlobal(at), button, held, {});
        QCoreApplication::sendEvent(surface, &event);
    }
    void hover(double x, double y = 100) { send(QEvent::MouseMove, {x, y}, Qt::NoButton, {}); }
    // Press at the current place, move to x with the button held, release.
    void drag(double from, double to, Qt::MouseButton button = Qt::LeftButton) {
        hover(from);
        send(QEvent::MouseButtonPress, {from, 100}, button, button);
        send(QEvent::MouseMove, {to, 100}, Qt::NoButton, button);
        send(QEvent::MouseButtonRelease, {to, 100}, button, {});
    }
    void click(double y, Qt::MouseButton button = Qt::LeftButton, double x = 300) {
        send(QEvent::MouseButtonPress, {x, y}, button, button);
        send(QEvent::MouseButtonRelease, {x, y}, button, {});
    }

    ListPlus list;
};
