/*
 * Runs HttpClient against a real local socket and checks how transfers end: with a body, with a
 * kind of failure, or cancelled. Completions wait in the main thread's queue, so a test sees its
 * result after MainThread::Drain has run. GetAndWait starts a transfer and then drains in a loop;
 * the shutdown test calls Get itself, because it has to act while the transfer is still open.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/MainThread.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LocalHttpServer.h"

namespace {
// Drains the main-thread queue until the response arrives (or 3 s pass).
std::optional<HttpResponse> GetAndWait(const std::string& url, double timeout, bool* onMainThread = nullptr) {
    std::optional<HttpResponse> result;
    HttpClient::Get(url, timeout, [&](const HttpResponse& r) {
        if (onMainThread) *onMainThread = MainThread::IsMainThread();
        result = r;
    });
    // Holds for addresses that are rejected without any network traffic too: callers may rely on
    // Get returning before their callback runs.
    EXPECT_FALSE(result.has_value()) << "completion ran inside Get";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!result && std::chrono::steady_clock::now() < giveUp) {
        MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return result;
}
}  // namespace

TEST(HttpClient, SuccessArrivesOnTheMainThreadWithTheBody) {
    LocalHttpServer server;
    server.SetReply({200, R"({"a":1})", false});
    bool onMain = false;
    auto r = GetAndWait(server.Url("/config"), 2.0, &onMain);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->Succeeded());
    EXPECT_EQ(r->statusCode, 200);
    EXPECT_EQ(r->body, R"({"a":1})");
    EXPECT_TRUE(onMain);
    EXPECT_EQ(server.RequestCount(), 1);
}

TEST(HttpClient, FailuresAreReportedByKind) {
    LocalHttpServer server;
    struct Case {
        const char* name;
        int status;
        bool hang;
        std::string url;
        HttpResult expected;
    };
    // A port nobody listens on: bind one and close it again.
    std::string closedUrl;
    {
        // The inner scope matters: the destructor closes the listening socket before the cases
        // run, so a connection to that port is refused.
        LocalHttpServer gone;
        closedUrl = gone.Url();
    }
    const Case cases[] = {
        {"error status", 404, false, server.Url("/x"), HttpResult::HttpError},
        {"no answer", 200, true, server.Url("/slow"), HttpResult::Timeout},
        {"nobody listening", 200, false, closedUrl, HttpResult::ConnectionError},
        {"file address", 200, false, "file:///etc/passwd", HttpResult::InvalidUrl},
        {"other scheme", 200, false, "ftp://127.0.0.1/x", HttpResult::InvalidUrl},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetReply({c.status, c.status == 404 ? "missing" : "", c.hang});
        // The 0.3 s timeout lets the unanswered case end well inside GetAndWait's 3 s limit.
        auto r = GetAndWait(c.url, 0.3);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->result, c.expected) << HttpResultName(r->result) << ": " << r->error;
        EXPECT_FALSE(r->Succeeded());
    }
    EXPECT_EQ(HttpClient::PendingCount(), 0);
}

TEST(HttpClient, ShutdownCancelsARunningTransfer) {
    LocalHttpServer server;
    server.SetReply({200, "", true});
    std::optional<HttpResponse> result;
    // The 30 s timeout is far above the 5 s bound below, so a quick Shutdown must come from
    // cancelling and not from the transfer timing out.
    HttpClient::Get(server.Url(), 30.0, [&](const HttpResponse& r) { result = r; });
    while (server.RequestCount() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto started = std::chrono::steady_clock::now();
    HttpClient::Shutdown();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(HttpClient::PendingCount(), 0);
    // Shutdown leaves the cancelled completion in the queue, so result is filled in here.
    MainThread::Drain();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->result, HttpResult::Cancelled);
}
