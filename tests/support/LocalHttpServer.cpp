/*
 * Runs one accept thread and one thread per connection, each of which reads a single request,
 * records it, answers it and closes. An answer comes from an exact route, else a prefix route,
 * else a file under _root. Routes, recorded requests and the stop flag are shared under _mutex,
 * which is not held while sending, so a slow client does not block the others. Waits for a
 * client's connection or data are cut into 50 ms polls and scripted delays wait on _stopped, so
 * that stop() can end them.
 */
#include "support/LocalHttpServer.h"

#include "support/TestFiles.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

namespace {

constexpr size_t MAX_HEADER_BYTES = 64 * 1024;
constexpr size_t MAX_BODY_BYTES = 4 * 1024 * 1024;

const char* reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 413: return "Payload Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// send() may take only part of the data, so this loops until all of it is handed over.
// MSG_NOSIGNAL makes a closed connection an error here instead of a SIGPIPE that would end the
// test process.
bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 have where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(const std::string& text) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    // Lines split at '\n' still carry the '\r' of their line end, so it is cut here too: "
    // close\r" becomes "close".
    size_t e = text.find_last_not_of(" \t\r");
    return text.substr(b, e - b + 1);
}

} // namespace

LocalHttpServer::LocalHttpServer(std::string root) : _root(std::move(root)) {}

LocalHttpServer::~LocalHttpServer() { stop(); }

bool LocalHttpServer::start() {
    if (_listenFd >= 0) return true;
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname() below writes the chosen one back
    // into addr.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return false;
    }
    // Set only once the socket listens, so a failed start leaves -1 and may be tried again.
    // Clients can connect from here on, as the system queues them until the accept loop takes
    // them.
    _listenFd = fd;
    _port = ntohs(addr.sin_port);
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Cleared before the thread starts, or a restart after stop() would end the accept loop at
        // once.
        _stop = false;
    }
    _acceptThread = std::thread([this] { acceptLoop(); });
    return true;
}

void LocalHttpServer::stop() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex so that a thread in waitStop() cannot check the flag, miss the
        // notification and then sleep on.
        _stop = true;
    }
    _stopped.notify_all();
    // The accept loop joins its connection threads before it ends, so this one join covers them
    // too. The listening socket is closed only afterwards, because the loop still polls it. A
    // second call finds nothing to join or close.
    if (_acceptThread.joinable()) _acceptThread.join();
    if (_listenFd >= 0) ::close(_listenFd);
    _listenFd = -1;
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LocalHttpServer::addRoute(const std::string& path, HttpRoute route) {
    std::lock_guard<std::mutex> lock(_mutex);
    _routes[path] = std::move(route);
}

void LocalHttpServer::addPrefixRoute(const std::string& prefix, HttpRoute route) {
    std::lock_guard<std::mutex> lock(_mutex);
    _prefixRoutes[prefix] = std::move(route);
}

std::vector<HttpRecordedRequest> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _requests;
}

bool LocalHttpServer::waitForRequests(size_t count, int guardMs) const {
    std::unique_lock<std::mutex> lock(_mutex);
    // count is a total over the server's life, since _requests is never emptied; if enough have
    // arrived already, this returns at once. The lock is released while waiting, so serve() can
    // record.
    return _received.wait_for(lock, std::chrono::milliseconds(guardMs), [&] { return _requests.size() >= count; });
}

// True means the server is stopping and the caller should give up; false means the time passed
// normally. A negative ms has no time limit.
bool LocalHttpServer::waitStop(int ms) {
    std::unique_lock<std::mutex> lock(_mutex);
    if (ms < 0) {
        _stopped.wait(lock, [this] { return _stop; });
        return true;
    }
    return _stopped.wait_for(lock, std::chrono::milliseconds(ms), [this] { return _stop; });
}

std::optional<std::string> LocalHttpServer::DecodePath(const std::string& raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '%') {
            // Both digits must exist: in "/a%2" the '%' is at 2 and the size is 4, so 2 + 2 >= 4
            // refuses it. Checking the digits first also keeps std::stoi from throwing.
            if (i + 2 >= raw.size() || !std::isxdigit(static_cast<unsigned char>(raw[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(raw[i + 2])))
                return std::nullopt;
            c = static_cast<char>(std::stoi(raw.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        // Checked after decoding, so "%00" is refused as well as a raw NUL.
        if (c == '\0') return std::nullopt;
        out += c;
    }
    return out;
}

std::optional<std::string> LocalHttpServer::ResolveUnder(const std::string& root, const std::string& path) {
    if (root.empty() || path.empty() || path[0] != '/') return std::nullopt;
    // No segment may climb: "..", also written with backslashes, is refused outright.
    std::stringstream segments(path);
    std::string segment;
    while (std::getline(segments, segment, '/'))
        if (segment == ".." || segment.find('\\') != std::string::npos) return std::nullopt;
    std::error_code ec;
    fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    // The leading '/' is dropped because joining an absolute path would replace base. With "//etc"
    // the rest is still absolute, and the comparison below refuses it.
    fs::path full = fs::weakly_canonical(base / fs::path(path.substr(1)), ec);
    if (ec) return std::nullopt;
    // A symbolic link inside the folder may still point out of it.
    auto [b, f] = std::mismatch(base.begin(), base.end(), full.begin(), full.end());
    if (b != base.end()) return std::nullopt;
    return full.string();
}

void LocalHttpServer::acceptLoop() {
    std::vector<std::thread> connections;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            if (_stop) break;
        }
        pollfd p{_listenFd, POLLIN, 0};
        // Wakes at least every 50 ms to look at _stop again, which bounds how long stop() waits
        // for this loop.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept4(_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        connections.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
    for (auto& t : connections) t.join();
}

void LocalHttpServer::serve(int fd) {
    // Read the head, polling so that stop() is never held up by a silent client.
    std::string data;
    size_t headEnd = std::string::npos;
    // Appends one chunk to data. False means that the server stops, the client closed or an error
    // came up, and serve() then ends without an answer.
    auto readMore = [&]() -> bool {
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_stop) return false;
            }
            pollfd p{fd, POLLIN, 0};
            int r = ::poll(&p, 1, 50);
            if (r < 0) return false;
            if (r == 0) continue;
            char buffer[16384];
            ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            data.append(buffer, static_cast<size_t>(n));
            return true;
        }
    };
    auto answer = [&](int status, const std::string& body) {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reasonOf(status) +
                           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
        sendAll(fd, head.data(), head.size()) && sendAll(fd, body.data(), body.size());
    };

    // Searches all of data each time, so an end mark split over two reads is found. The limit is
    // tested before a read, so data can pass it by at most one buffer of 16384 bytes.
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (data.size() > MAX_HEADER_BYTES || !readMore()) return;
    }
    HttpRecordedRequest request;
    std::istringstream head(data.substr(0, headEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream requestLine(trim(line));
    std::string version;
    requestLine >> request.method >> request.target >> version;
    while (std::getline(head, line)) {
        size_t colon = line.find(':');
        if (colon != std::string::npos)
            request.headers[lower(trim(line.substr(0, colon)))] = trim(line.substr(colon + 1));
    }

    size_t contentLength = 0;
    if (auto it = request.headers.find("content-length"); it != request.headers.end())
        contentLength = static_cast<size_t>(std::strtoull(it->second.c_str(), nullptr, 10));
    if (contentLength > MAX_BODY_BYTES) {
        answer(413, "");
        return;
    }
    // A client that sent Expect may hold its body back until it sees this interim answer, and the
    // loop below would then wait for nothing. It is skipped when the whole body is already here.
    if (contentLength > data.size() - headEnd - 4 && request.headers.count("expect")) {
        static const char CONTINUE[] = "HTTP/1.1 100 Continue\r\n\r\n";
        sendAll(fd, CONTINUE, sizeof CONTINUE - 1);
    }
    // The 4 is the length of the blank-line mark: with headEnd 100 and 120 bytes read, 16 body
    // bytes have arrived. The mark was found, so the subtraction cannot go below zero.
    while (data.size() - headEnd - 4 < contentLength)
        if (!readMore()) return;
    request.body = data.substr(headEnd + 4, contentLength);

    size_t q = request.target.find('?');
    // Split before decoding, so an encoded "%3F" stays in the path. "/a%2Bb?x=1" gives the raw
    // path "/a%2Bb", the query "x=1" and the decoded path "/a+b".
    std::string rawPath = request.target.substr(0, q);
    if (q != std::string::npos) request.query = request.target.substr(q + 1);
    std::optional<std::string> path = DecodePath(rawPath);
    request.path = path.value_or(rawPath);

    std::optional<HttpRoute> route;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Recorded before any final answer goes out, so a test that has its answer also finds the
        // request. Paths that fail to decode are recorded too, in raw form.
        _requests.push_back(request);
        _received.notify_all();
        if (path) {
            auto it = _routes.find(rawPath);
            if (it == _routes.end()) it = _routes.find(*path);
            if (it != _routes.end()) {
                // Copied, so the delay and the sending below can run without the lock while a test
                // changes the routes.
                route = it->second;
            } else {
                // The map is ordered, so a longer prefix comes after the shorter ones it extends.
                for (const auto& [prefix, prefixRoute] : _prefixRoutes)
                    if (rawPath.starts_with(prefix)) route = prefixRoute;
            }
        }
    }
    if (!path) {
        answer(400, "bad path");
        return;
    }

    if (route) {
        // When the server stops during the delay, the connection closes without an answer; with
        // NEVER that is the only way out.
        if (route->delayMs != 0 && waitStop(route->delayMs)) return;
        size_t length = route->generatedBytes > 0 ? route->generatedBytes : route->body.size();
        std::string headText = "HTTP/1.1 " + std::to_string(route->status) + " " + reasonOf(route->status) +
                               "\r\nConnection: close\r\n";
        if (route->sendLength) headText += "Content-Length: " + std::to_string(length) + "\r\n";
        for (auto& [name, value] : route->headers) headText += name + ": " + value + "\r\n";
        headText += "\r\n";
        if (!sendAll(fd, headText.data(), headText.size())) return;
        if (route->generatedBytes == 0) {
            sendAll(fd, route->body.data(), route->body.size());
            return;
        }
        std::string chunk(64 * 1024, 'x');
        for (size_t sent = 0; sent < length;) {
            {
                std::lock_guard<std::mutex> lock(_mutex);
                if (_stop) return;
            }
            // A body of 150000 bytes goes out as 65536, 65536 and 18928. The stop flag is read
            // again before each chunk, so a huge body does not have to be finished.
            size_t n = std::min(chunk.size(), length - sent);
            if (!sendAll(fd, chunk.data(), n)) return;  // the client gave up
            sent += n;
        }
        return;
    }

    if (_root.empty()) {
        answer(404, "not found");
        return;
    }
    std::optional<std::string> file = ResolveUnder(_root, *path);
    if (!file) {
        answer(403, "forbidden");
        return;
    }
    std::error_code ec;
    if (!fs::is_regular_file(*file, ec)) {
        answer(404, "not found");
        return;
    }
    answer(200, TestFiles::read(*file));
}

} // namespace platform
