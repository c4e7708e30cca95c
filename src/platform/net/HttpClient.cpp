/*
 * Fetches http and https addresses with libcurl, one worker thread for each accepted request, and
 * hands the result back through MainThread::Post. Get checks the address, joins workers that are
 * done and starts a new one; the worker runs Transfer, posts the completion and then marks itself
 * finished. g_mutex guards the worker list, while the atomic g_cancel is polled by running
 * transfers and is how Shutdown and the list's destructor stop them. A Worker has to stay alive
 * until its thread is joined, as the thread writes its finished flag.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace {
struct Worker {
    std::thread thread;
    std::atomic<bool> finished{false};
};

std::mutex g_mutex;
std::atomic<bool> g_cancel{false};

// Joins every worker when the program ends without Shutdown, so no running
// std::thread is destroyed (which would abort the process).
struct WorkerList {
    std::list<std::unique_ptr<Worker>> workers;
    ~WorkerList() {
        g_cancel = true;
        for (auto& w : workers) w->thread.join();
    }
};
WorkerList g_list;
auto& g_workers = g_list.workers;
std::once_flag g_curlInit;

bool IsHttpUrl(const std::string& url) {
    std::string lower;
    for (size_t i = 0; i < url.size() && i < 8; ++i)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(url[i])));
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// curl calls this once per chunk. The size is tested before the append, so the body can reach
// kMaxBodyBytes (8388608) exactly but not pass it.
size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    if (body->size() + bytes > HttpClient::kMaxBodyBytes) return 0;  // aborts with CURLE_WRITE_ERROR
    body->append(data, bytes);
    return bytes;
}

int AbortWhenCancelled(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return g_cancel.load() ? 1 : 0;
}

HttpResponse Transfer(const std::string& url, double timeoutSeconds) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "libcurl could not create a transfer";
        return response;
    }
    // libcurl reads a limit of 0 as no limit, so a tiny or zero time-out becomes 1 ms: 2.5 s gives
    // 2500, 0.0004 s gives 1.
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000.0));
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and worker threads do not mix
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    // curl calls the progress function only while NOPROGRESS is 0; without this line a cancel
    // would go unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, AbortWhenCancelled);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "torquetown");

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
    curl_easy_cleanup(curl);

    if (code == CURLE_OK) {
        // curl reports a 404 as CURLE_OK, so the status is tested here; the server's body is kept
        // for the caller.
        if (response.statusCode >= 400) {
            response.result = HttpResult::HttpError;
            response.error = "HTTP status " + std::to_string(response.statusCode);
        } else {
            response.result = HttpResult::Success;
        }
        return response;
    }
    // A half-received body is dropped, but statusCode stays: a body over the cap can end as
    // ConnectionError with status 200.
    response.body.clear();
    response.error = errorText[0] ? errorText : curl_easy_strerror(code);
    if (code == CURLE_OPERATION_TIMEDOUT) {
        response.result = HttpResult::Timeout;
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        response.result = HttpResult::Cancelled;
    } else if (code == CURLE_WRITE_ERROR) {
        response.result = HttpResult::ConnectionError;
        response.error = "response larger than " + std::to_string(HttpClient::kMaxBodyBytes) + " bytes";
    } else if (code == CURLE_UNSUPPORTED_PROTOCOL) {
        response.result = HttpResult::InvalidUrl;
    } else {
        response.result = HttpResult::ConnectionError;
    }
    return response;
}

// Joins workers that are done so the list does not grow for ever. Caller holds g_mutex.
void ReapFinished() {
    for (auto it = g_workers.begin(); it != g_workers.end();) {
        if ((*it)->finished.load()) {
            (*it)->thread.join();
            it = g_workers.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace

const char* HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::Success:
            return "Success";
        case HttpResult::HttpError:
            return "HttpError";
        case HttpResult::Timeout:
            return "Timeout";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::InvalidUrl:
            return "InvalidUrl";
        case HttpResult::Cancelled:
            return "Cancelled";
    }
    return "Unknown";
}

void HttpClient::Get(const std::string& url, double timeoutSeconds, Completion onComplete) {
    if (!IsHttpUrl(url)) {
        Debug::LogWarning("HTTP GET refused: only http and https addresses are fetched (" + url + ")");
        HttpResponse refused;
        refused.result = HttpResult::InvalidUrl;
        refused.error = "not an http or https address";
        // Posted rather than called, so that a refusal takes the same way back as a finished
        // transfer.
        MainThread::Post([onComplete = std::move(onComplete), refused] {
            if (onComplete) onComplete(refused);
        });
        return;
    }
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    // Held until the new worker is in the list, so it cannot be reaped or swapped out half made.
    std::lock_guard<std::mutex> lock(g_mutex);
    ReapFinished();
    g_cancel = false;
    auto worker = std::make_unique<Worker>();
    // The list holds pointers, so this address stays valid when the unique_ptr is moved.
    Worker* self = worker.get();
    worker->thread = std::thread([self, url, timeoutSeconds, onComplete = std::move(onComplete)]() mutable {
        HttpResponse response = Transfer(url, timeoutSeconds);
        MainThread::Post([onComplete = std::move(onComplete), response = std::move(response)] {
            if (onComplete) onComplete(response);
        });
        // Set after the post, so a request that PendingCount no longer counts has already queued
        // its completion.
        self->finished = true;
    });
    g_workers.push_back(std::move(worker));
}

int HttpClient::PendingCount() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Finished workers stay listed until the next Get reaps them, so the flags are counted, not
    // the entries.
    return static_cast<int>(
        std::count_if(g_workers.begin(), g_workers.end(), [](const auto& w) { return !w->finished.load(); }));
}

void HttpClient::Shutdown() {
    std::list<std::unique_ptr<Worker>> workers;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        g_cancel = true;
        workers.swap(g_workers);
    }
    // Joined outside the lock, so PendingCount does not block while transfers wind down.
    for (auto& w : workers) w->thread.join();
}
