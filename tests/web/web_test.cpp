// Web pages: only http(s) addresses, handed to the opener as one argument with no shell between,
// and no browser at all unless the window mode turned opening on.
#include "platform/web.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/engine_fixture.h"

namespace {

using platform::Trace;
using platform::Web;

class WebTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The opener writes the one argument it got into a file; the address is "$1", a
        // parameter of the recorder, never part of its script.
        Web::setOpener("/bin/sh", {"-c", "printf '%s' \"$1\" > \"$0\"", record()});
    }
    // Opening and the opener are static in Web and outlive the fixture, so both are put back;
    // otherwise a later test could start this test's recorder or find opening already on.
    void TearDown() override {
        Web::setOpening(false);
        Web::setOpener("xdg-open");
        EngineFixture::TearDown();
    }

    std::string record() const { return folder.file("opened.txt"); }

    // What the opener received, once it has written it (it runs on its own).
    std::string waitForRecord() const {
        // Waits at most 1000 times 5 ms, about 5 seconds, for the file. If it never comes, the
        // stream does not open and the result is an empty string, so the caller's comparison fails
        // instead of hanging.
        for (int i = 0; i < 1000 && !std::filesystem::exists(record()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The shell creates the file for its redirection before printf writes into it, so its
        // existence alone does not mean the address is there yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream in(record());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    testing_support::TempFolder folder;
};

TEST_F(WebTest, OnlyHttpAndHttpsAddressesAreOpened) {
    const std::string accepted[] = {"https://example.com/privacy", "http://example.com", "HTTPS://Example.com/a?b=c#d"};
    const std::string refused[] = {"",
                                   "market://details?id=com.example.game",
                                   "file:///etc/passwd",
                                   "javascript:alert(1)",
                                   "mailto:someone@example.com",
                                   "ftp://example.com/file",
                                   "https://",
                                   "https://example.com/two words",
                                   "https://example.com/\n--new-window",
                                   "-https://example.com"};
    // Opening is off in this test, so true means only that the address was accepted and kept as
    // the last one; no opener is started.
    for (const auto& url : accepted) {
        EXPECT_TRUE(Web::openUrl(url)) << url;
        EXPECT_EQ(Web::lastUrl(), url);
    }
    // Counted as a difference, so warnings recorded earlier do not disturb the check.
    const auto warningsBefore = Trace::recorded("warning").size();
    for (const auto& url : refused) {
        EXPECT_FALSE(Web::openUrl(url)) << url;
        EXPECT_EQ(Web::lastUrl(), accepted[2]) << "a refused address is not taken";
    }
    EXPECT_EQ(Trace::recorded("warning").size() - warningsBefore, std::size(refused)) << "one warning per refusal";
    // Refused addresses leave no web event, so the count equals the three accepted ones.
    EXPECT_EQ(Trace::recorded("web").size(), std::size(accepted));
}

TEST_F(WebTest, NothingIsStartedWhileOpeningIsOff) {
    ASSERT_FALSE(Web::opening()) << "off unless the window mode turns it on";
    EXPECT_TRUE(Web::openUrl("https://example.com/store"));
    // An opener runs on its own, so a file checked for at once could be missing merely because it
    // was not written yet.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(record()));
    const auto events = Trace::recorded("web");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["url"], "https://example.com/store");
}

TEST_F(WebTest, TheAddressReachesTheOpenerAsOneUntouchedArgument) {
    Web::setOpening(true);
    // This file would appear if a shell evaluated the address: the $(touch...) part would create
    // it. ${IFS} takes the place of a space, since an address containing a real one is refused.
    const std::string marker = folder.file("ran");
    // Characters a shell would act on, all legal in an address.
    const std::string url = "https://example.com/p?a=1&b=$(touch${IFS}" + marker + ");c='q'`id`|&d=*";
    ASSERT_TRUE(Web::openUrl(url));
    // Waiting for the record comes first: only once the opener has run does the missing marker
    // prove anything.
    EXPECT_EQ(waitForRecord(), url);
    EXPECT_FALSE(std::filesystem::exists(marker)) << "no shell ran the address";
}

// The folder where saved photos go opens as a file: address; nothing else local does.
TEST_F(WebTest, OnlyTheAllowedFolderOpensAsALocalAddress) {
    const std::string photos = "/home/player/Pictures/My Shots & more/Quillmoor";
    EXPECT_FALSE(Web::openUrl(Web::fileUrl(photos))) << "none is allowed until the game says so";
    Web::allowFolder(photos);
    // The slashes stay, while each space becomes %20 and the ampersand %26.
    const std::string url = Web::fileUrl(photos);
    EXPECT_EQ(url, "file:///home/player/Pictures/My%20Shots%20%26%20more/Quillmoor");
    // A trailing slash, a "." step and a doubled slash still name the same folder, so these
    // spellings pass.
    const std::string accepted[] = {url, url + "/", "file:///home/player/Pictures/./My%20Shots%20%26%20more//Quillmoor"};
    // Being inside the allowed folder, or above it, is not enough: the address must name the
    // folder itself. A ".." step is refused even where it leads back to it, and %2520 decodes once
    // to a literal %20, which is another name.
    const std::string refused[] = {Web::fileUrl(photos + "/Quillmoor 2026-12-25 14.03.07.png"),
                                   Web::fileUrl("/home/player/Pictures"),
                                   "file:///home/player/Pictures/My%20Shots%20%26%20more/Quillmoor/../Quillmoor",
                                   "file://otherhost/home/player/Pictures/My%20Shots%20%26%20more/Quillmoor",
                                   url + "?x=1",
                                   url + "%0a",
                                   "file:///home/player/Pictures/My%2520Shots%2520%2526%2520more/Quillmoor",
                                   "file:///etc/passwd",
                                   "file:" + photos};
    for (const auto& u : accepted) EXPECT_TRUE(Web::openUrl(u)) << u;
    for (const auto& u : refused) EXPECT_FALSE(Web::openUrl(u)) << u;
    Web::allowFolder("relative/folder");
    EXPECT_TRUE(Web::openUrl(url)) << "a relative folder is refused and the allowed one kept";
    // An empty folder withdraws the permission, which also keeps it from reaching later tests.
    Web::allowFolder({});
    EXPECT_FALSE(Web::openUrl(url));
}

TEST_F(WebTest, AMissingOpenerIsAWarningNotACrash) {
    // Opening has to be on here: with it off the opener is not started, and the call would return
    // true whatever program is set.
    Web::setOpening(true);
    Web::setOpener("/no/such/opener-program");
    const auto warningsBefore = Trace::recorded("warning").size();
    EXPECT_FALSE(Web::openUrl("https://example.com/privacy"));
    EXPECT_EQ(Trace::recorded("warning").size(), warningsBefore + 1);
}

}  // namespace
