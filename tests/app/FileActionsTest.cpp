/*
 * Checks what opening a listed file leads to, where its preview is placed and drawn, and how a
 * file is deleted. The delete tests run a real Workbench on a temporary directory and a trash of
 * their own, with a platform that can be told to fail one operation on one name. Questions and
 * messages are recorded by the fake user interface, so each test can tell a silent delete from one
 * that asked or was refused.
 */
#include "app/workbench/FileActions.h"

#include "app/window/PicShow.h"
#include "app/workbench/Workbench.h"
#include "platform/Trash.h"
#include "support/FakeControls.h"
#include "support/FaultyPlatform.h"
#include "support/Pictures.h"
#include "support/RecordingUi.h"
#include "support/TempDir.h"
#include "support/TrashHome.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

TEST(OpenAction, PicturesByNameProgramsNeverOthersThroughTheShell) {
    // The picture extension counts anywhere in the name, not just at its end: a.jpg.txt is
    // previewed. Case does not matter, and photo.png is left to the shell.
    const std::pair<const char*, OpenAction> table[] = {
        {"Holiday.JPG", OpenAction::Preview},    {"a.jpg.txt", OpenAction::Preview},
        {"icon.ico", OpenAction::Preview},       {"scan.bmp", OpenAction::Preview},
        {"setup.exe", OpenAction::Nothing},      {"readme.txt", OpenAction::OpenWithShell},
        {"photo.png", OpenAction::OpenWithShell}};
    for (const auto& [name, action] : table)
        EXPECT_EQ(openActionFor(QLatin1String(name), false), action) << name;
    // An executable script or a launcher is a program too.
    EXPECT_EQ(openActionFor(QStringLiteral("run.sh"), true), OpenAction::Nothing);
}

TEST(PreviewPlacement, TheWiderSideDecidesTheScale) {
    // The width decides: 1920 / 4000 is 0.48, so the height is 1440 and the top lies at (1080 -
    // 1440) / 2 = -180, cut off above and below.
    EXPECT_EQ(previewPlacement({4000, 3000}, {1920, 1080}, {1920, 1080}),
              QRect(0, -180, 1920, 1440));
    // The height decides: 1080 / 4000 is 0.27, so the width is 810 and the left edge (1920 - 810)
    // / 2 = 555.
    EXPECT_EQ(previewPlacement({3000, 4000}, {1920, 1080}, {1920, 1080}), QRect(555, 0, 810, 1080));
    // A smaller picture is centred but not enlarged, and an empty one gives an empty rectangle at
    // the centre.
    EXPECT_EQ(previewPlacement({640, 480}, {1920, 1080}, {1920, 1080}), QRect(640, 300, 640, 480));
    EXPECT_EQ(previewPlacement({0, 0}, {1920, 1080}, {1920, 1080}), QRect(960, 540, 0, 0));
}

TEST(PicShowTest, DrawsThePictureCentredOnBlackAndClosesOnAClick) {
    const QByteArray bitmap = redBitmap();

    auto* preview = new PicShow;
    preview->resize(200, 100);
    preview->showPicture(bitmap);
    // Set again after the picture is shown, so that the points probed below belong to a 200 by 100
    // window.
    preview->resize(200, 100);
    const QImage& drawn = preview->picture();
    EXPECT_EQ(drawn.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(5, 5), QColor(Qt::black));

    // Unreadable data must also clear the red picture drawn before.
    preview->showPicture("not a picture at all");
    EXPECT_EQ(preview->picture().pixelColor(100, 50), QColor(Qt::black));
    // The preview deletes itself after the click, so only a guarded pointer may be looked at from
    // here on.
    QPointer<PicShow> watch(preview);
    QTest::mouseClick(preview, Qt::LeftButton);
    QTest::qWait(0);
    // A deferred delete waits for the event loop, so it is delivered by hand before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST(DeleteListedFile, MovesToTheTrashAtOnceOrSaysItCouldNot) {
    TempDir dir;
    TrashHome home;
    dir.touch("keep.txt");
    dir.touch("gone.txt", "gone");
    dir.touch("stuck.txt");
    FaultyPlatform platform;
    FileListModel list;
    RecordingUi ui;
    FakeControls controls;
    Workbench bench(platform, list, controls, ui);
    bench.ListRefresh();
    bench.DeleteListedFile(bench.directory(), QStringLiteral("gone.txt"));
    EXPECT_EQ(dir.names(), (QList<QByteArray>{"keep.txt", "stuck.txt"}));
    EXPECT_EQ(home.trashed(), QList<QByteArray>{"gone.txt"});
    EXPECT_EQ(home.content("gone.txt"), "gone");
    EXPECT_FALSE(home.record("gone.txt").isEmpty());
    // The last index, not a count: two rows are left, without a further ListRefresh from the test.
    EXPECT_EQ(bench.LastIndex(), 1);
    EXPECT_TRUE(ui.questions.isEmpty());
    // Only the trash step fails, and with an error other than kNoTrashError, so no offer to delete
    // for good may follow.
    platform.failOn(FaultyPlatform::Op::Trash, QStringLiteral("stuck.txt"),
                    PlatformError::other(EACCES));
    bench.DeleteListedFile(bench.directory(), QStringLiteral("stuck.txt"));
    EXPECT_EQ(ui.messages,
              QStringList{QStringLiteral("Could not Delete stuck.txt, Change Admin Settings")});
    EXPECT_TRUE(dir.exists("stuck.txt"));

    // Linux would let the directory's owner move it; read-only protects it
    // here. The message shows the name as the list does.
    dir.touch("locked\n.txt");
    ::chmod((dir.nativePath() + "/locked\n.txt").constData(), 0444);
    ui.messages.clear();
    bench.DeleteListedFile(bench.directory(), QStringLiteral("locked\n.txt"));
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral(
                               "Could not Delete locked\u2424.txt, Change Admin Settings")});
    EXPECT_TRUE(dir.exists("locked\n.txt"));
    EXPECT_TRUE(ui.questions.isEmpty()) << "a refusal is no missing trash";
}

// Where no trash can take the file, it goes for good only on a Yes, asked
// once per Delete.
TEST(DeleteListedFile, WithoutATrashAsksOnceBeforeDeletingForGood) {
    TempDir dir;
    TrashHome home;
    FaultyPlatform platform;
    FileListModel list;
    RecordingUi ui;
    FakeControls controls;
    Workbench bench(platform, list, controls, ui);
    const struct {
        const char* name;
        bool yes;
        bool removable;
        bool kept;
        QStringList messages;
    } cases[] = {
        {"no.txt", false, true, true, {}},
        {"yes.txt", true, true, false, {}},
        {"stuck.txt",
         true,
         false,
         true,
         {QStringLiteral("Could not Delete stuck.txt, Change Admin Settings")}},
    };
    for (const auto& c : cases) {
        const QString name = QLatin1String(c.name);
        dir.touch(c.name);
        // This error alone leads to the question. For stuck.txt the Yes is then followed by a
        // failing Remove, which gives the message and keeps the file.
        platform.failOn(FaultyPlatform::Op::Trash, name, PlatformError::other(kNoTrashError));
        if (!c.removable)
            platform.failOn(FaultyPlatform::Op::Remove, name, PlatformError::other(EACCES));
        bench.ListRefresh();
        ui.messages.clear();
        // Emptied in each round, so that the comparison with a list of one also proves that the
        // question came once.
        ui.questions.clear();
        ui.yesNo = {c.yes};
        bench.DeleteListedFile(bench.directory(), name);
        EXPECT_EQ(ui.questions, QStringList{QStringLiteral("No trash can take ") + name +
                                            QStringLiteral(" on its volume. Delete it for good?")})
            << c.name;
        EXPECT_EQ(dir.exists(c.name), c.kept) << c.name;
        EXPECT_EQ(ui.messages, c.messages) << c.name;
    }
    EXPECT_TRUE(home.trashed().isEmpty());
}

} // namespace
