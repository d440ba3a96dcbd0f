/*
 * Drives the image loader against a local test server and checks where each answer comes from:
 * memory, disk or a download. Picture sizes tell the sources apart, since planted disk files are 5
 * x 5 and the server's picture is 2 x 3, and the server's download count confirms it. Callbacks
 * write into one shared record, which the tests poll while frames run. The age of a disk file is
 * set by moving the test clock, not by touching the file.
 */
#include "core/web/WebImage.h"

#include <optional>
#include <vector>

#include "core/utils/CoroutineHelper.h"
#include "core/web/WebTestSupport.h"
#include "engine/render/Texture.h"

namespace {

using QvCore::Utils::ProgressResponse;
using QvCore::Utils::ServerImage;
using QvCore::Utils::WebImage;

// What the requests of a test heard.
struct ImageAnswers {
    // Successes and failures share this list in order of arrival, failures with a \"failed:\"
    // prefix, so one comparison checks both who was answered and in what order.
    std::vector<std::string> calls;
    std::vector<ServerImage> images;
    std::vector<std::string> errors;
    std::vector<ProgressResponse> progress;

    // The callbacks keep a pointer to this record, so it must stay in place while requests are
    // open. Assigning an empty record to it clears the contents but leaves the address valid.
    QvCore::Utils::ImageCallback Success(std::string who) {
        return [this, who](const ServerImage& image) {
            calls.push_back(who);
            images.push_back(image);
        };
    }
    QvCore::Utils::ImageFailedCallback Failure(std::string who) {
        return [this, who](const std::string& error) {
            calls.push_back("failed:" + who);
            errors.push_back(error);
        };
    }
    QvCore::Utils::ImageProgressCallback Progress() {
        return [this](const ProgressResponse& response) { progress.push_back(response); };
    }
};

class WebImageTest : public web_test::WebServerTest {
protected:
    WebImageTest() {
        WebImage::Install();
        m_server->SetFile("a.png", PngBytes(2, 3), "image/png");
    }

    // Requests share the cancel key \"k\" unless a test passes its own.
    void Ask(const std::string& url, const std::string& who, const std::string& cancelKey = "k",
             float timeout = -1.0f) {
        WebImage::Request(url, m_answers.Success(who), m_answers.Failure(who), m_answers.Progress(),
                          cancelKey, timeout);
    }

    // A cache file for the address holding a 5 x 5 picture (the server's is 2 x 3), written
    // `ageSeconds` before now.
    void PutDiskFile(const std::string& url, int ageSeconds, const std::string& bytes = "") {
        const auto file = WebImage::CacheFilePath(WebImage::GetHashCodeInt64(url));
        // Empty bytes select the default picture, so this helper cannot plant an empty file.
        ASSERT_TRUE(engine::Files::WriteText(file, bytes.empty() ? PngBytes(5, 5) : bytes));
        SetDiskFileAge(url, ageSeconds);
    }

    // The wall clock `ageSeconds` after the address's cache file was written.
    void SetDiskFileAge(const std::string& url, int ageSeconds) {
        const auto file = WebImage::CacheFilePath(WebImage::GetHashCodeInt64(url));
        // The clock is derived from the file's own write time; for a missing file it would start
        // from 0. Each call moves the clock for all files, not just this one.
        m_now = engine::Files::LastWriteTimeMs(file).value_or(0) + ageSeconds * 1000LL;
    }

    bool DiskFileExists(const std::string& url) const {
        return engine::Files::FileExists(WebImage::CacheFilePath(WebImage::GetHashCodeInt64(url)));
    }

    ImageAnswers m_answers;
};

TEST_F(WebImageTest, TwoRequestsInOneFrameShareOneDownloadAndAreAnsweredInOrder) {
    Ask(FileUrl("a.png"), "first", "screen-1");
    Ask(FileUrl("a.png"), "second", "screen-2");
    ASSERT_TRUE(Await([this] { return m_answers.calls.size() == 2; }));

    EXPECT_EQ(m_answers.calls, (std::vector<std::string>{"first", "second"}));
    // Both callers receive the same texture object, not two decoded copies.
    EXPECT_EQ(m_answers.images[0].texture, m_answers.images[1].texture);
    EXPECT_FALSE(m_answers.images[0].isCached);
    EXPECT_EQ(m_answers.images[0].texture->GetWidth(), 2);
    EXPECT_EQ(m_answers.images[0].texture->GetHeight(), 3);
    EXPECT_EQ(Downloads("a.png"), 1);
    ASSERT_FALSE(m_answers.progress.empty());
    EXPECT_TRUE(m_answers.progress.back().isDone);
    EXPECT_EQ(m_answers.progress.back().progress, 1.0f);
    // The bytes reach the disk cache too.
    ASSERT_TRUE(Await([this] { return DiskFileExists(FileUrl("a.png")); }));
}

TEST_F(WebImageTest, AHeldPictureAnswersAtOnceFromMemoryAndAFreedOneFromDisk) {
    Ask(FileUrl("a.png"), "download");
    ASSERT_TRUE(Await([this] { return m_answers.calls.size() == 1; }));
    ASSERT_TRUE(Await([this] { return DiskFileExists(FileUrl("a.png")); }));
    // Puts the test clock one second after the file was written, so that the later disk request
    // finds it young enough.
    SetDiskFileAge(FileUrl("a.png"), 1);
    // This reference alone keeps the texture alive once the answers are cleared; the memory cache
    // does not own it.
    std::shared_ptr<engine::Texture> held = m_answers.images[0].texture;
    m_answers = {};

    Ask(FileUrl("a.png"), "memory");
    // There is no waiting here: the answer must come inside the request call itself.
    ASSERT_EQ(m_answers.calls, (std::vector<std::string>{"memory"}));
    EXPECT_TRUE(m_answers.images[0].isCached);
    EXPECT_EQ(m_answers.images[0].texture, held);
    ASSERT_EQ(m_answers.progress.size(), 1u);
    EXPECT_TRUE(m_answers.progress[0].isDone);
    EXPECT_EQ(m_answers.progress[0].progress, 1.0f);

    // Nothing else holds the texture: the memory cache lets it go, the disk answers.
    held.reset();
    m_answers = {};
    Ask(FileUrl("a.png"), "disk");
    ASSERT_TRUE(Await([this] { return m_answers.calls.size() == 1; }));
    // isCached marks answers from memory only; one from disk reports false, though the download
    // count stays at 1.
    EXPECT_FALSE(m_answers.images[0].isCached);
    EXPECT_EQ(Downloads("a.png"), 1);
}

TEST_F(WebImageTest, ADiskFileIsUsedWhileYoungerThanTheCacheLife) {
    struct Case {
        int ageSeconds;
        std::optional<std::int64_t> settingsTimeoutMs;
        bool fromDisk;
    };
    // Without a setting the life ends between 4319 and 4321 seconds. A setting of 1,000,000 ms is
    // only 1000 seconds and changes nothing, while 8,000,999 ms lets the 4321-second-old file
    // through.
    const Case cases[] = {
        {4319, std::nullopt, true},
        {4321, std::nullopt, false},
        // A shorter time-out in the settings does not shorten the life; a longer one lengthens it.
        {4321, 1'000'000, false},
        {4321, 8'000'999, true},
    };
    for (const Case& c : cases) {
        WebImage::Install();
        WebImage::SetCacheTimeoutSource([c] { return c.settingsTimeoutMs; });
        // Clearing the answers also releases the previous case's texture, which could otherwise
        // still be held in memory.
        m_answers = {};
        const std::string url = FileUrl("a.png");
        PutDiskFile(url, c.ageSeconds);
        // The server's count runs on across the cases, so each case compares against its own
        // starting value.
        const int downloadsBefore = Downloads("a.png");
        Ask(url, "ask");
        ASSERT_TRUE(Await([this] { return m_answers.calls.size() == 1; })) << c.ageSeconds;
        EXPECT_EQ(m_answers.images[0].texture->GetWidth(), c.fromDisk ? 5 : 2) << c.ageSeconds;
        EXPECT_EQ(Downloads("a.png") - downloadsBefore, c.fromDisk ? 0 : 1) << c.ageSeconds;
    }
    // The last case's setting is still in force: 8,000,999 ms counts as 8000 whole seconds.
    EXPECT_EQ(WebImage::DiskCacheLifeSeconds(), 8000.0);
}

TEST_F(WebImageTest, ACancelledRequestHearsNothingYetTheNextRequestIsServedWithoutADownload) {
    Ask(FileUrl("a.png"), "cancelled", "leaving-screen");
    WebImage::CancelRequest("leaving-screen");
    // Cancelling silences the callbacks but does not stop the download, whose bytes still reach
    // the disk.
    ASSERT_TRUE(Await([this] { return DiskFileExists(FileUrl("a.png")); }));
    EXPECT_TRUE(m_answers.calls.empty());

    SetDiskFileAge(FileUrl("a.png"), 1);
    // A cancel key can be used again; the earlier cancellation does not affect new requests.
    Ask(FileUrl("a.png"), "again", "leaving-screen");
    ASSERT_TRUE(Await([this] { return m_answers.calls.size() == 1; }));
    EXPECT_EQ(m_answers.calls[0], "again");
    EXPECT_EQ(Downloads("a.png"), 1);
}

TEST_F(WebImageTest, ARefusedAnswerFailsTheFirstRequesterAndIsNotCached) {
    // The bodies fail in different ways: a PNG start with no picture behind it, a GIF, one pixel
    // too wide, and one byte too many. The fifth path has no file on the server.
    m_server->SetFile("noise.png", "\x89PNG not really a picture", "image/png");
    m_server->SetFile("gif.png", "GIF89a\x01\x00\x01\x00", "image/gif");
    m_server->SetFile("wide.png", PngBytes(WebImage::MAX_PICTURE_SIDE + 1, 1), "image/png");
    m_server->SetFile("huge.png", std::string(WebImage::MAX_PICTURE_BYTES + 1, 'x'), "image/png");
    for (const std::string path : {"noise.png", "gif.png", "wide.png", "huge.png", "missing.png"}) {
        m_answers = {};
        Ask(FileUrl(path), "first");
        Ask(FileUrl(path), "joined");
        ASSERT_TRUE(Await([this] { return !m_answers.calls.empty(); })) << path;
        // Gives a second answer time to arrive, so the comparison below shows that the joined
        // request hears nothing.
        Frames(2);
        EXPECT_EQ(m_answers.calls, (std::vector<std::string>{"failed:first"})) << path;
        EXPECT_NE(m_answers.errors[0], "") << path;
        EXPECT_FALSE(DiskFileExists(FileUrl(path))) << path;
        // Nothing was kept: the next request downloads again.
        Ask(FileUrl(path), "later");
        ASSERT_TRUE(Await([this] { return m_answers.calls.size() == 2; })) << path;
        // The first two requests shared one download and the later one made its own.
        EXPECT_EQ(Downloads(path), 2) << path;
    }
}

TEST_F(WebImageTest, ABrokenDiskFileIsDeletedAndItsRequestersServedByADownload) {
    const std::string url = FileUrl("a.png");
    PutDiskFile(url, 10, "broken bytes");
    Ask(url, "first", "k1");
    Ask(url, "second", "k2");
    ASSERT_TRUE(Await([this] { return m_answers.calls.size() == 2; }));
    // Falling back from disk to a download keeps both requesters and their order.
    EXPECT_EQ(m_answers.calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(m_answers.images[0].texture->GetWidth(), 2);
    EXPECT_EQ(Downloads("a.png"), 1);
    // The download's bytes replace the broken file.
    ASSERT_TRUE(Await([&] {
        // The content is compared because a file at this path does not yet prove that the new
        // bytes were written.
        const auto bytes =
            engine::Files::ReadText(WebImage::CacheFilePath(WebImage::GetHashCodeInt64(url)));
        return bytes && *bytes == PngBytes(2, 3);
    }));
}

TEST_F(WebImageTest, AtMostFiveDiskOperationsBeginInAFrame) {
    for (int i = 0; i < 7; ++i) {
        PutDiskFile(FileUrl("disk-" + std::to_string(i) + ".png"), 1);
    }
    // Each request has its own address and key, so none can join another and each needs its own
    // disk read.
    for (int i = 0; i < 7; ++i) {
        Ask(FileUrl("disk-" + std::to_string(i) + ".png"), std::to_string(i),
            "k" + std::to_string(i));
    }
    // No frame has run yet: five reads were done inside the request calls, and the other two wait
    // for the next frame.
    EXPECT_EQ(m_answers.calls.size(), 5u);
    Frames(1);
    EXPECT_EQ(m_answers.calls.size(), 7u);
    EXPECT_EQ(m_answers.calls, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
}

TEST_F(WebImageTest, AddressRules) {
    // No cancel key: ignored without a word.
    WebImage::Request(FileUrl("a.png"), m_answers.Success("no-key"), m_answers.Failure("no-key"),
                      {}, "", -1.0f);
    // Not https: refused at once.
    Ask("http://127.0.0.1:1/a.png", "http");
    // The single entry also shows that the request without a cancel key got neither callback.
    EXPECT_EQ(m_answers.calls, (std::vector<std::string>{"failed:http"}));
    // A relative address goes under the prefix; one that names its scheme does not.
    WebImage::SetPrefixURL(m_server->FilesBaseUrl());
    Ask("a.png", "prefixed");
    ASSERT_TRUE(Await([this] { return m_answers.calls.size() == 2; }));
    EXPECT_EQ(m_answers.calls[1], "prefixed");
    // One download in all, so the request without a key did not reach the server either.
    EXPECT_EQ(Downloads("a.png"), 1);
}

TEST_F(WebImageTest, ARequestPastItsTimeOutFailsWithTimeout) {
    m_server->Faults().Add({"/files/a.png", gameserver::Fault::Hold()});
    Ask(FileUrl("a.png"), "slow", "k", 0.1f);
    // Makes sure that the request has reached the server and is held there, so the failure comes
    // from the time-out and not from a refused connection.
    ASSERT_TRUE(Await([this] { return m_server->HeldCount() == 1; }));
    Frames(10);
    EXPECT_EQ(m_answers.calls, (std::vector<std::string>{"failed:slow"}));
    EXPECT_EQ(m_answers.errors, (std::vector<std::string>{"timeout"}));
    // Lets the server finish the held request before the fixture is torn down.
    m_server->ReleaseHeld();
}

TEST(WebImageKeyTest, TheKeyIsStableAndSplitsTheAddressInHalves) {
    // FNV-1a of "" and of "a".
    EXPECT_EQ(WebImage::GetHashCodeInt64("a"), (0x811C9DC5ull << 32) | 0xE40C292Cull);
    EXPECT_NE(WebImage::GetHashCodeInt64("ab"), WebImage::GetHashCodeInt64("ba"));
    EXPECT_EQ(WebImage::CacheFilePath(7).filename(), "CACHE7");
}

}  // namespace
