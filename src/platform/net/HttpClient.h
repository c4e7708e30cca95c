#pragma once
// HTTP GET with a time-out. The transfer runs on a worker thread (libcurl); the
// completion is posted to the main thread, so it runs inside MainThread::Drain,
// never inside Get() and never on the worker.
#include <functional>
#include <string>

enum class HttpResult {
    Success,          // a 2xx answer
    HttpError,        // the server answered with a status of 400 or more
    Timeout,          // no complete answer within the time-out
    ConnectionError,  // name lookup, connect, TLS or transfer failure
    InvalidUrl,       // not an http:// or https:// address
    Cancelled,        // the client was shut down first
};

const char* HttpResultName(HttpResult result);

struct HttpResponse {
    HttpResult result = HttpResult::ConnectionError;
    long statusCode = 0;  // 0 when no answer arrived
    std::string body;
    std::string error;  // human-readable cause when not Success

    bool Succeeded() const { return result == HttpResult::Success; }
};

class HttpClient {
  public:
    using Completion = std::function<void(const HttpResponse&)>;

    // Only http and https are fetched; redirects are followed (up to 5) within those two.
    static void Get(const std::string& url, double timeoutSeconds, Completion onComplete);

    // Requests whose workers are still running.
    static int PendingCount();

    // Aborts the running transfers and waits for their workers. Their completions
    // (with Cancelled) are still posted to the main thread.
    static void Shutdown();

    // Bodies larger than this fail with ConnectionError instead of filling memory.
    static constexpr size_t kMaxBodyBytes = 8u * 1024u * 1024u;
};
