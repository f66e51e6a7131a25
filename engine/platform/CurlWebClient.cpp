/*
 * Fetches web addresses with curl handles that the caller drives by polling. A get either fails
 * its request on the spot or hands a transfer to the multi handle and the map, keyed by its easy
 * handle. Each poll moves the transfers on, takes the finished ones out of the map and turns
 * curl's result into success or failure of the shared request. Body bytes gather in the transfer
 * through the write callback in between.
 */
#include "engine/platform/CurlWebClient.h"

#include <curl/curl.h>

#include <mutex>
#include <string>

#include "engine/platform/ModuleWebClient.h"
#include "engine/platform/WebAddress.h"

namespace engine {

// Curl keeps raw pointers to this object and to its error buffer, so it must stay at one address
// until the easy handle is cleaned up; the unique_ptr in the map sees to that.
struct CurlWebClient::Transfer {
    CURL* easy = nullptr;
    std::shared_ptr<WebRequest> request;
    std::string body;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

CURLM* multiOf(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

// Stops the transfer (by taking less than offered) as soon as the body passes the cap, also when
// the server sent no length.
std::size_t CurlWebClient::writeBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    std::size_t bytes = size * count;
    // With the cap at 1024, a body of 1000 bytes still takes a chunk of 24, but a chunk of 25 ends
    // the transfer.
    if (transfer->body.size() + bytes > maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.append(data, bytes);
    return bytes;
}

CurlWebClient::CurlWebClient() : CurlWebClient(Timeouts{}) {}

CurlWebClient::CurlWebClient(Timeouts timeouts) : timeouts_(timeouts) {}

// The library and its TLS start with the first request: a run that asks nothing never loads them.
bool CurlWebClient::started() {
    if (multi_) return true;
    static std::once_flag once;
    // The global start is shared by all clients in the process, while each client makes its own
    // multi handle.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    return multi_ != nullptr;
}

CurlWebClient::~CurlWebClient() {
    if (!multi_) return;
    // Easy handles leave the multi handle and are cleaned up before the multi handle itself goes.
    // Failing each request means a caller still holding one gets an outcome.
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(multiOf(multi_), transfer->easy);
        curl_easy_cleanup(transfer->easy);
        transfer->request->fail("GET " + printableAddress(transfer->request->url()) +
                                ": the web client closed before an answer arrived");
    }
    curl_multi_cleanup(multiOf(multi_));
}

std::shared_ptr<WebRequest> CurlWebClient::get(const std::string& url) {
    auto request = std::make_shared<WebRequest>(url);
    std::string where = "GET " + printableAddress(url);
    if (!isWebAddress(url)) {
        request->fail(where + ": only http:// and https:// addresses are fetched");
        return request;
    }
    if (!started()) {
        request->fail(where + ": curl_multi_init failed");
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        request->fail(where + ": curl_easy_init failed");
        return request;
    }
    CURL* easy = transfer->easy;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts_.connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts_.total.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBodyBytes));
    // Makes curl itself report a status of 400 or above as an error; finish() catches the other
    // statuses outside 2xx.
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    CURLMcode added = curl_multi_add_handle(multiOf(multi_), easy);
    if (added != CURLM_OK) {
        // The transfer is not in the map yet, so its easy handle must be freed here; the
        // unique_ptr frees the rest.
        curl_easy_cleanup(easy);
        request->fail(where + ": " + curl_multi_strerror(added));
        return request;
    }
    // Moving the unique_ptr does not move the transfer, so the pointers given to curl above stay
    // valid.
    transfers_.emplace(easy, std::move(transfer));
    return request;
}

void CurlWebClient::poll() {
    if (transfers_.empty()) return;
    int running = 0;
    curl_multi_perform(multiOf(multi_), &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multiOf(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        auto found = transfers_.find(message->easy_handle);
        if (found == transfers_.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        transfers_.erase(found);
        // Copied out first, because the message does not survive the removal of its handle.
        CURLcode result = message->data.result;
        curl_multi_remove_handle(multiOf(multi_), transfer->easy);
        finish(*transfer, result);
        // Comes after finish(), which still asks the handle for the response code.
        curl_easy_cleanup(transfer->easy);
    }
}

void CurlWebClient::finish(Transfer& transfer, int result) {
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    WebRequest& request = *transfer.request;
    std::string where = "GET " + printableAddress(request.url()) + ": ";
    auto code = static_cast<CURLcode>(result);
    // Tested first: a body cut off by writeBody() reaches here as a write error, which would
    // otherwise give a less useful text. The second code is curl's own refusal, by size.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        request.fail(
            where + "answer body is larger than " + std::to_string(maxBodyBytes) + " bytes",
            status);
    } else if (code == CURLE_HTTP_RETURNED_ERROR || (code == CURLE_OK && status / 100 != 2)) {
        // Redirects are not followed, so a 301 arrives with CURLE_OK and fails here, as 301 / 100
        // is 3.
        request.fail(where + "HTTP status " + std::to_string(status), status);
    } else if (code != CURLE_OK) {
        std::string detail = transfer.errorBuffer;
        // Curl may leave the buffer empty, in which case the general text for the code is used.
        if (detail.empty()) detail = curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) detail = "timed out: " + detail;
        request.fail(where + detail, status);
    } else {
        request.succeed(status, std::move(transfer.body));
    }
}

WebClient* diverCreateWebClient() {
    return new CurlWebClient();
}

}  // namespace engine
