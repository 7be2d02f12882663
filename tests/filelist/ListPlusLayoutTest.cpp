/*
 * Lays out ListPlus widgets at known sizes and checks where their parts land and which pixels are
 * painted. A typical test sets options, fills the list and then compares the geometry of buttons,
 * scroll bars and pickers with the column positions, or looks for ink and colours in a grabbed
 * picture. Separators are sampled below the rows, where no text is in the way, and highlights at x
 * 740, just left of the vertical bar. Further tests hand rows straight to the model to check empty
 * texts, picked dates and control characters.
 */
#include "ListPlusTestSupport.h"

#include <cmath>

namespace {

const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kGrey(224, 224, 224);
const QColor kBand(250, 250, 250);

class ListPlusLayout : public ListPlusFixture {
protected:
    // Below the rows of a short listing only the separators are drawn.
    int belowRows() const { return kHeight - 5; }
    // x2 itself is excluded. This member hides the free function of the same name inside the
    // fixture, which is why tests that need their own rectangle or a colour call ::ink.
    int ink(const QImage& image, int x1, int x2, int slot) {
        return ::ink(image, QRect(x1, rowTop(slot), x2 - x1, list.RowHeight()));
    }
};

} // namespace

TEST_F(ListPlusLayout, FiveColumnsAsTheMainWindowShowsThem) {
    fill(3);
    EXPECT_EQ(list.columns().ListWidth, 765);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(list.SortButton(k)->isVisible(), k <= 5) << k;
    EXPECT_EQ(list.SortButton(0)->geometry(), QRect(0, 0, left(1) - 10, 17));
    for (int k = 1; k <= 5; ++k) {
        const int right = k == 5 ? 765 : left(k + 1);
        EXPECT_EQ(list.SortButton(k)->geometry(), QRect(left(k) - 9, 0, right - left(k), 17)) << k;
    }
    EXPECT_EQ(list.sBar()->geometry(), QRect(755, 0, 25, 300));
    EXPECT_TRUE(list.HScroll1()->isHidden());
    // The horizontal bar gets its place even while hidden: 17 high at the bottom (300 - 17 = 283)
    // and ending at 755, where the vertical bar begins.
    EXPECT_EQ(list.HScroll1()->geometry(), QRect(0, 283, 755, 17));
    // A picker is 17 wide and starts 17 left of its button, so it ends exactly where the button
    // begins.
    EXPECT_EQ(list.CalanderForm1()->pos(), QPoint(list.SortButton(2)->x() - 17, -2));
    EXPECT_EQ(list.CalanderForm2()->pos(), QPoint(list.SortButton(3)->x() - 17, -2));
    EXPECT_EQ(list.CalanderForm1()->width(), 17);

    list.sBar()->hide(); // uncovers the place a sixth separator would have
    const QImage image = picture();
    EXPECT_EQ(QColor(image.pixel(left(1) - 10, belowRows())), kBlack);
    for (int k = 2; k <= 5; ++k)
        EXPECT_EQ(QColor(image.pixel(left(k) - 10, belowRows())), kGrey) << k;
    EXPECT_EQ(QColor(image.pixel(left(6) - 10, belowRows())), kWhite);
}

TEST_F(ListPlusLayout, OneColumnSpansTheWholeWidth) {
    list.setCSelect(1);
    fill(3);
    EXPECT_EQ(list.SortButton(1)->geometry(), QRect(left(1) - 9, 0, 765 - left(1), 17));
    for (int k = 2; k < 7; ++k)
        EXPECT_TRUE(list.SortButton(k)->isHidden()) << k;
    const QImage image = picture();
    EXPECT_EQ(QColor(image.pixel(left(1) - 10, belowRows())), kBlack);
    EXPECT_EQ(QColor(image.pixel(left(2) - 10, belowRows())), kWhite);
    EXPECT_GT(ink(image, left(1), left(2) - 10, 0), 0) << "the creation date";
    EXPECT_EQ(ink(image, left(2), 740, 0), 0);
}

class ListPlusNoColumns : public ListPlusLayout {
    int columnsShown() const override { return 0; }
};

TEST_F(ListPlusNoColumns, LeaveTheFirstButtonsInPlace) {
    fill(3);
    // With no columns shown, these two buttons do not follow the column positions. They stay at
    // fixed places, 57 and 41 wide, and overlap by one pixel at 56.
    EXPECT_EQ(list.SortButton(0)->geometry(), QRect(0, 0, 57, 17));
    EXPECT_EQ(list.SortButton(1)->geometry(), QRect(56, 0, 41, 17));
    for (int k = 2; k < 7; ++k)
        EXPECT_TRUE(list.SortButton(k)->isHidden()) << k;
    // The pickers still anchor to the hidden buttons' first places.
    EXPECT_EQ(list.CalanderForm1()->pos(), QPoint(96 - 17, -2));
    EXPECT_EQ(list.CalanderForm2()->pos(), QPoint(144 - 17, -2));
    const QImage image = picture();
    EXPECT_EQ(QColor(image.pixel(left(1) - 10, belowRows())), kWhite);
    EXPECT_GT(ink(image, 0, left(1) - 10, 0), 0) << "the number";
    EXPECT_EQ(ink(image, left(1) - 10, 740, 0), 0);
}

TEST_F(ListPlusLayout, TheNumberColumnWidensWithTheDigits) {
    // Ten rows end at index 9 and eleven at index 10, so the step from one digit to two falls
    // between these two listings.
    fill(10);
    const int nine = left(1);
    fill(11);
    const double digit = QFontMetricsF(QFont(QStringLiteral("Arial"), 9)).horizontalAdvance(u'0');
    // Both column widths are whole pixels, each up to half a pixel off, so their difference may
    // miss the digit's width by one.
    EXPECT_NEAR(left(1) - nine, digit, 1.0);
    EXPECT_EQ(list.SortButton(0)->width(), left(1) - 10);
    EXPECT_EQ(QColor(picture().pixel(left(1) - 10, kHeight - 5)), kBlack);
}

TEST_F(ListPlusLayout, TheVerticalRangeFollowsTheRowsThatFit) {
    fill(3);
    const int fit = listlayout::rowsThatFit(kHeight, list.RowHeight());
    EXPECT_GT(list.RowHeight(), 10);
    EXPECT_EQ(list.sBar()->ValueLargeChange(), fit);
    EXPECT_EQ(list.sBar()->ValueMax(), 0);
    EXPECT_FALSE(list.sBar()->isEnabled());

    fill(100);
    EXPECT_TRUE(list.sBar()->isEnabled());
    // 99 is the index of the last row. With 14-pixel rows this is 99 - 283 / 14 + 1 = 79.79,
    // rounded to 80; y 295 then lies in slot 19, and 80 + 19 is the last row.
    EXPECT_EQ(list.sBar()->ValueMax(),
              std::nearbyint(99 - double(kHeight - 17) / list.RowHeight() + 1));
    list.sBar()->setValue(list.sBar()->ValueMax());
    // The last row comes into view at the bottom.
    EXPECT_EQ(listlayout::releasedPosition(kHeight - 5, list.RowHeight(), kHeight,
                                           list.sBar()->Value(), 99),
              99);
}

TEST_F(ListPlusLayout, HighlightsSelectedAndCurrentRowsAlike) {
    fill(20);
    // The picture without highlights is the baseline for bold text: the same row must later carry
    // over a quarter more ink.
    const QImage plain = picture();
    list.model().setSelected(3, true);
    list.model().setCurrentPosition(6, true);
    list.REFscreen();
    const QImage image = picture();
    for (int slot : {3, 6}) {
        EXPECT_EQ(QColor(image.pixel(740, rowTop(slot))), kBand) << slot;
        EXPECT_EQ(QColor(image.pixel(740, rowTop(slot) + 14)), kBand) << "15 high, " << slot;
        EXPECT_EQ(QColor(image.pixel(740, rowTop(slot) + 15)), kWhite) << slot;
        EXPECT_GT(ink(image, 0, 740, slot), ink(plain, 0, 740, slot) * 5 / 4) << "bold";
    }
    EXPECT_EQ(QColor(image.pixel(740, rowTop(5) + 2)), kWhite);
}

TEST_F(ListPlusLayout, DrawsFromTheScrollBarsValue) {
    fill(100);
    list.model().setSelected(40, true);
    list.sBar()->setValue(40);
    EXPECT_EQ(QColor(picture().pixel(740, rowTop(0))), kBand);
    // Row 40 now lies just above the first line, so no slot may show its band.
    list.sBar()->setValue(41);
    const QImage image = picture();
    for (int slot = 0; slot < 20; ++slot)
        EXPECT_NE(QColor(image.pixel(740, rowTop(slot) + 1)), kBand) << slot;
}

TEST_F(ListPlusLayout, NewNamesAreDarkGreen) {
    fill(3);
    const QImage image = picture();
    // The width stops 10 short of the next column, so the separator there is not counted as ink.
    const QRect names(left(4), rowTop(0), left(5) - left(4) - 10, list.RowHeight());
    const QRect sources(left(3), rowTop(0), left(4) - left(3) - 10, list.RowHeight());
    EXPECT_GT(::ink(image, names, Ink::Green), 0);
    EXPECT_EQ(::ink(image, names, Ink::Neutral), 0);
    EXPECT_GT(::ink(image, sources, Ink::Neutral), 0);
    EXPECT_EQ(::ink(image, sources, Ink::Green), 0);
}

TEST_F(ListPlusLayout, RowTextIsAntialiasedWhileFillsAndLinesKeepTheirColours) {
    fill(3);
    list.model().setCurrentPosition(1, true);
    const QImage image = picture();
    // Edge pixels of antialiased glyphs lie between the ink and the white.
    const QRect sources(left(3), rowTop(0), left(4) - left(3) - 10, list.RowHeight() - 1);
    int between = 0;
    for (int y = sources.top(); y <= sources.bottom(); ++y)
        for (int x = sources.left(); x <= sources.right(); ++x) {
            // Black lies below 40, while the separators' 224, the band's 250 and white lie above
            // 215, so none of the plain colours is counted.
            const int grey = qGray(image.pixel(x, y));
            between += grey > 40 && grey < 215;
        }
    EXPECT_GT(between, 0);
    EXPECT_EQ(QColor(image.pixel(740, rowTop(1) + 1)), kBand);
    EXPECT_EQ(QColor(image.pixel(left(3) - 10, belowRows())), kGrey);
}

TEST_F(ListPlusLayout, EmptyTextsAndNarrowColumnsDrawNothing) {
    RowTexts texts;
    // The fields are separated by |, so the second date and the new name are empty here and
    // columns 2 and 4 must stay blank.
    texts.append(QStringLiteral("d0||name0||12"));
    list.model().AddArray(texts);
    QImage image = picture();
    EXPECT_EQ(ink(image, left(2), left(3) - 10, 0), 0);
    EXPECT_EQ(::ink(image, QRect(left(4), rowTop(0), left(5) - left(4) - 10, 14)), 0);

    // 100 pixels wide: column 2 is 17 wide, too narrow for any character.
    list.resize(100, kHeight);
    // ListWidth is 85 and a fifth of it 17, so the borders fall at 57 and 74. Cutting keeps 20
    // pixels back, which leaves no room for a character in a 17-pixel column.
    ASSERT_LT(left(3) - left(2), 20);
    fill(3);
    image = picture();
    EXPECT_GT(ink(image, left(1), left(2) - 10, 0), 0);
    EXPECT_EQ(ink(image, left(2), left(3) - 10, 0), 0);
}

TEST_F(ListPlusLayout, ScrollsSidewaysByFourHundred) {
    // Despite the name, 1 turns sideways scrolling on and 0 turns it off again.
    list.setNoScroll(1);
    fill(3);
    EXPECT_TRUE(list.HScroll1()->isVisible());
    EXPECT_EQ(list.HScroll1()->maximum(), 400);
    EXPECT_EQ(list.columns().ListWidth, 400 + kWidth - 15);
    const QPoint picker = list.CalanderForm1()->pos();

    // The buttons move left by the full 400 while the pickers keep their place.
    list.HScroll1()->setValue(400);
    EXPECT_EQ(list.SortButton(0)->x(), -400);
    for (int k = 1; k < 7; ++k)
        EXPECT_EQ(list.SortButton(k)->x(), left(k) - 409) << k;
    EXPECT_EQ(list.CalanderForm1()->pos(), picker);
    // Sampled 30 above the bottom because the horizontal bar now covers the lowest 17 pixels.
    EXPECT_EQ(QColor(picture().pixel(left(3) - 410, kHeight - 30)), kGrey);

    list.setMaxWidth(2000);
    EXPECT_EQ(list.HScroll1()->maximum(), 400) << "the layout pass sets it again";
    list.setNoScroll(0);
    EXPECT_EQ(list.HScroll1()->maximum(), 0);
    EXPECT_EQ(list.HScrollOffset(), 0);
    EXPECT_EQ(list.SortButton(3)->x(), left(3) - 9);
}

TEST_F(ListPlusLayout, ANewListingStartsAtTheTop) {
    fill(100);
    list.sBar()->setValue(50);
    fill(100);
    EXPECT_EQ(list.sBar()->Value(), 0);
    EXPECT_EQ(list.model().currentRow(), 0);
}

TEST(ListPlusNew, ShowsOneBlankLineBeforeTheFirstListing) {
    ListPlus list;
    list.resize(400, 200);
    list.show();
    const auto numberInk = [&] { return ink(list.grab().toImage(), QRect(0, 18, 20, 14)); };
    EXPECT_EQ(numberInk(), 0);
    RowTexts oneEmpty;
    oneEmpty.append(QString());
    list.model().AddArray(oneEmpty);
    EXPECT_GT(numberInk(), 0) << "one empty row, number 1";
}

TEST_F(ListPlusLayout, TheThumbFollowsEachNewRangeSoADragReachesTheLastRow) {
    fill(60);
    const int shortRange = list.sBar()->state().ThumbLength;
    // The longer listing must shorten the thumb. How far the thumb can travel depends on its
    // length, so the drag below reaches the last row only if the length is up to date.
    fill(1000);
    EXPECT_LT(list.sBar()->state().ThumbLength, shortRange);

    RealvScroll* bar = list.sBar();
    const auto mouse = [&](QEvent::Type type, int y, Qt::MouseButtons held) {
        // In Qt a move event names no button of its own; the one being held is passed in the set
        // of pressed buttons.
        QMouseEvent event(type, QPointF(12, y), bar->mapToGlobal(QPointF(12, y)),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, {});
        QCoreApplication::sendEvent(bar, &event);
    };
    // Two pixels below ThumbTop is on the thumb itself, so the press takes hold of it.
    mouse(QEvent::MouseButtonPress, bar->state().ThumbTop + 2, Qt::LeftButton);
    mouse(QEvent::MouseMove, bar->height() - 1, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, bar->height() - 1, {});
    EXPECT_EQ(bar->Value(), bar->ValueMax());
}

// The column shows what the renaming run will set, row by row: the picked
// date where the run gives it, the file's own date on the other rows, in
// this listing and the next, and the own dates again once it is cleared.
TEST_F(ListPlusLayout, APickedHeaderDateShowsOnTheRowsThatTakeIt) {
    const auto listRows = [&](std::initializer_list<std::pair<const char*, bool>> names) {
        // The flag beside each name says whether a picked date applies to that row. It travels
        // with the row, so it is known before any date is picked.
        RowWriter rows;
        for (const auto& [name, takes] : names)
            rows.append({"own-c", "own-m", name, {}, "1", {}}, takes);
        list.model().takeRows(std::move(rows));
    };
    const auto column = [&](int c) {
        QStringList shown;
        for (std::int32_t row = 0; row <= list.model().lastIndex(); ++row)
            shown << list.model().cellText(c, row);
        return shown;
    };
    const QString picked = QStringLiteral("3/4/2021");
    const QString own = QStringLiteral("own-m");
    listRows({{"a.txt", true}, {".hidden.txt", false}});
    list.CalanderForm2()->setText(picked);
    EXPECT_EQ(list.GetDate2(), picked);
    EXPECT_EQ(list.GetDate1(), QString());
    EXPECT_EQ(column(FileListModel::Date2Column), (QStringList{picked, own}));
    EXPECT_EQ(column(FileListModel::Date1Column),
              (QStringList{QStringLiteral("own-c"), QStringLiteral("own-c")}));

    listRows({{"b.txt", true}, {"sys.txt", false}, {"c.txt", true}});
    EXPECT_EQ(column(FileListModel::Date2Column), (QStringList{picked, own, picked}));

    // The own dates come back without a new listing, so a picked date must cover the row's text
    // and not overwrite it.
    list.ClearDate();
    EXPECT_EQ(list.GetDate2(), QString());
    EXPECT_EQ(column(FileListModel::Date2Column), (QStringList{own, own, own}));

    // Nothing listed: the empty row shown is no file and gets no date.
    list.model().takeRows(RowWriter());
    list.CalanderForm1()->setText(QStringLiteral("1/2/2020"));
    EXPECT_EQ(list.model().cellText(FileListModel::Date1Column, 0), QString());
}

// Drawn as nothing, "line\nbreak.txt" would read as "linebreak.txt", another
// real-looking name: a control character shows as its picture.
TEST_F(ListPlusLayout, AControlCharacterInANameShowsAsItsPicture) {
    // Each call replaces the listing with a single row, so the columns and the copied rectangle
    // stay the same and the images can be compared whole.
    const auto sourceCell = [&](const QString& name) {
        RowTexts texts;
        texts.append(QStringLiteral("d0|m0|") + name + QStringLiteral("||12"));
        list.model().AddArray(texts);
        return picture().copy(QRect(left(3), rowTop(0), left(4) - left(3) - 10, list.RowHeight()));
    };
    const QImage drawn = sourceCell(QStringLiteral("line\nbreak.txt"));
    // U+2424 is Unicode's symbol for a newline. Equality here shows that the symbol is drawn, and
    // the comparison after it shows that the character is not simply dropped.
    EXPECT_EQ(drawn, sourceCell(QStringLiteral("line\u2424break.txt")));
    EXPECT_NE(drawn, sourceCell(QStringLiteral("linebreak.txt")));
}
