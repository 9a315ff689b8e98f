// The program's update transport: libcurl with the peer and host verified,
// no redirects followed, bounded time, and only a status of 200 accepted.
#include <curl/curl.h>

#include <memory>
#include <string>

#include "app/vxUpdateChecker.h"

namespace {

constexpr long kConnectSeconds = 4;
constexpr long kQuerySeconds = 30;
// A download may take long; it ends when it stalls for this long.
constexpr long kStallSeconds = 100;

struct Sink {
    const std::function<bool(const char*, std::size_t)>* chunk = nullptr;
    bool stopped = false;
};

size_t WriteChunk(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    if (!(*sink->chunk)(data, bytes)) {
        sink->stopped = true;
        return 0;
    }
    return bytes;
}

class CurlUpdateTransport : public vxUpdateTransport {
public:
    CurlUpdateTransport() { curl_global_init(CURL_GLOBAL_DEFAULT); }

    bool Get(const std::string& address, std::size_t cap, std::string& body) override
    {
        body.clear();
        bool overflow = false;
        const std::function<bool(const char*, std::size_t)> collect = [&](const char* data, std::size_t count) {
            if (count > cap - body.size()) {
                overflow = true;
                return false;
            }
            body.append(data, count);
            return true;
        };
        return Run(address, collect, kQuerySeconds) && !overflow;
    }

    bool Stream(const std::string& address, const std::function<bool(const char*, std::size_t)>& sink) override
    {
        // A sink that stops asked for it: the caller knows why.
        bool stopped = false;
        const std::function<bool(const char*, std::size_t)> watch = [&](const char* data, std::size_t count) {
            stopped = !sink(data, count);
            return !stopped;
        };
        return Run(address, watch, 0) || stopped;
    }

private:
    static bool Run(const std::string& address, const std::function<bool(const char*, std::size_t)>& chunk,
                    long totalSeconds)
    {
        std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), curl_easy_cleanup);
        if (!handle)
            return false;
        CURL* h = handle.get();
        Sink sink;
        sink.chunk = &chunk;
        curl_easy_setopt(h, CURLOPT_URL, address.c_str());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "https,http");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        if (totalSeconds > 0)
            curl_easy_setopt(h, CURLOPT_TIMEOUT, totalSeconds);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, WriteChunk);
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
        const CURLcode code = curl_easy_perform(h);
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        return code == CURLE_OK && status == 200 && !sink.stopped;
    }
};

}  // namespace

std::shared_ptr<vxUpdateTransport> MakeProgramUpdateTransport() { return std::make_shared<CurlUpdateTransport>(); }
