/*
 * Runs FilePicker against fake dialog programs, shell scripts in a scratch folder whose path is
 * given to the constructor. A picker starts out Pending and settles as Chosen, Cancelled or
 * Failed; poll reads the state without waiting, while settle waits up to a time limit. Destroying
 * a picker that is still pending must end its dialog and the processes below it.
 */
#include "platform/FilePicker.h"
#include "support/HangGuard.h"
#include "support/LingeringHelper.h"
#include "support/ScratchDir.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sys/stat.h>

namespace platform {
namespace {

// Writes an executable fake dialog called name into dir that runs body.
void fakeDialog(const std::string& dir, const std::string& name, const std::string& body) {
    const std::string path = dir + "/" + name;
    // The temporary stream closes at the end of this statement. The script is then complete, and
    // no longer open for writing, which would keep the system from executing it.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
}

FilePicker::State settle(FilePicker& picker) { return picker.waitSettled(std::chrono::milliseconds(HANG_GUARD_MS)); }

TEST(FilePickerTest, PictureNamesInAnyLetterCase) {
    for (const char* yes : {"a.jpg", "/x/B.JPG", "c.Jpeg", "d.PNG", "e.png"}) EXPECT_TRUE(FilePicker::IsPictureName(yes)) << yes;
    // The ending must be that of the last path part and needs its dot, so a folder called dir.png
    // does not make its file a picture.
    for (const char* no : {"a.gif", "jpg", "/dir.png/file", "x.png.exe", ""}) EXPECT_FALSE(FilePicker::IsPictureName(no)) << no;
}

// In the cases that end without a choice, path is the empty string.
struct PickCase {
    const char* name;
    const char* body;
    FilePicker::State state;
    const char* path;
};

class FilePickerRunTest : public ::testing::TestWithParam<PickCase> {};

TEST_P(FilePickerRunTest, AnswerOfTheDialog) {
    ScratchDir dir;
    fakeDialog(dir.path(), "zenity", GetParam().body);
    FilePicker picker(dir.path());
    EXPECT_EQ(settle(picker), GetParam().state);
    EXPECT_EQ(picker.path(), GetParam().path);
}

// The TooLong script prints 9000 letters and then .png on the same line, so the name has a
// picture's ending and only its length can make it fail.
INSTANTIATE_TEST_SUITE_P(
    Answers, FilePickerRunTest,
    ::testing::Values(PickCase{"Jpeg", "echo '/home/p/Holiday.JPG'", FilePicker::State::Chosen, "/home/p/Holiday.JPG"},
                      PickCase{"ShellTextStaysAName", "echo '/tmp/$(rm -rf x); `id`.png'", FilePicker::State::Chosen,
                               "/tmp/$(rm -rf x); `id`.png"},
                      PickCase{"Cancelled", "exit 1", FilePicker::State::Cancelled, ""},
                      PickCase{"NotAPicture", "echo /tmp/notes.txt", FilePicker::State::Failed, ""},
                      PickCase{"TooLong", "head -c 9000 /dev/zero | tr '\\0' a; echo .png", FilePicker::State::Failed, ""}),
    platform::TestNames());

TEST(FilePickerTest, NoDialogProgramFailsClearly) {
    ScratchDir dir;
    FilePicker picker(dir.path());
    // With no program to start there is nothing to wait for, so the very first poll already
    // reports the failure.
    EXPECT_EQ(picker.poll(), FilePicker::State::Failed);
    EXPECT_NE(picker.error().find("zenity"), std::string::npos);
}

TEST(FilePickerTest, PollNeverWaitsAndAnOpenDialogIsClosedOnDestruction) {
    ScratchDir dir;
    LingeringHelper dialog(dir.path());  // its sleep is a grandchild: the whole group must end
    fakeDialog(dir.path(), "zenity", dialog.body());
    auto picker = std::make_unique<FilePicker>(dir.path());
    EXPECT_EQ(picker->poll(), FilePicker::State::Pending);
    ASSERT_TRUE(dialog.started());
    EXPECT_EQ(picker->poll(), FilePicker::State::Pending) << "the dialog is still open";
    EXPECT_TRUE(dialog.closes([&] { picker.reset(); })) << "destruction waited for the dialog's child";
    EXPECT_TRUE(dialog.sleepEnded()) << "the dialog's child outlived the picker";
}

TEST(FilePickerTest, KdialogIsUsedWhenZenityIsMissing) {
    ScratchDir dir;
    // The fake prints a path only when its first argument is --getopenfilename, so Chosen also
    // proves that the right option was passed.
    fakeDialog(dir.path(), "kdialog", "[ \"$1\" = --getopenfilename ] && echo /p/x.png");
    FilePicker picker(dir.path());
    EXPECT_EQ(settle(picker), FilePicker::State::Chosen);
    EXPECT_EQ(picker.path(), "/p/x.png");
}

} // namespace
} // namespace platform
