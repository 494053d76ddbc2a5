#pragma once
// A small HTTP/1.1 server for tests, on 127.0.0.1 with an ephemeral port.
// It serves the files of a folder by URL path (percent-decoded, '+' kept as
// it is, the query string recorded but not used for the lookup) and scripted
// routes (status, headers, delays for timeouts, huge generated bodies), and it
// records every request. Paths that would leave the folder are refused (403).
// A route matches the path exactly as sent first, then the decoded path, so
// "/a%2Bb" and "/a+b" can be told apart; a prefix route answers every path
// (as sent) that begins with its prefix and has no route of its own.
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

/// A scripted answer for one path.
struct HttpRoute {
    int status = 200;
    std::string body;
    size_t generatedBytes = 0;  ///< when > 0, a body of this many 'x' bytes, streamed instead of body
    int delayMs = 0;            ///< wait this long before answering; NEVER: until the server stops
    static constexpr int NEVER = -1;
    bool sendLength = true;     ///< false: no Content-Length, the body ends when the connection closes
    std::vector<std::pair<std::string, std::string>> headers;  ///< extra headers ("Location", ...)
};

/// One request as the server saw it.
struct HttpRecordedRequest {
    std::string method;
    std::string target;  ///< as sent: path and query
    std::string path;    ///< decoded path without the query
    std::string query;   ///< the raw text after '?', empty when none
    std::map<std::string, std::string> headers;  ///< names in lower case
    std::string body;
};

class LocalHttpServer {
public:
    /// Serves the files under root (none when empty) once started.
    explicit LocalHttpServer(std::string root = {});
    /// Stops the server.
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Binds 127.0.0.1 on an ephemeral port and starts serving; false when it could not.
    bool start();
    /// Stops accepting, ends waiting answers and joins every thread.
    void stop();
    /// The bound port, 0 before start.
    int port() const { return _port; }
    /// "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path = "/") const;
    /// Answers requests for path (exact match: the path as sent, else the decoded path) with
    /// route, before any file.
    void addRoute(const std::string& path, HttpRoute route);
    /// Answers requests for every path that begins with prefix (as sent) with route, when no
    /// route of addRoute matches; the longest matching prefix wins.
    void addPrefixRoute(const std::string& prefix, HttpRoute route);
    /// Every request received so far, in arrival order.
    std::vector<HttpRecordedRequest> requests() const;
    /// Waits until count requests have arrived in all; false when guardMs, a hang guard, passed first.
    bool waitForRequests(size_t count, int guardMs) const;

    /// Percent-decodes a URL path ('+' stays '+'); nothing for a bad escape or a NUL byte.
    static std::optional<std::string> DecodePath(const std::string& raw);
    /// The file under root for a decoded path, or nothing when the path would leave root.
    static std::optional<std::string> ResolveUnder(const std::string& root, const std::string& path);

private:
    void acceptLoop();
    void serve(int fd);
    bool waitStop(int ms);

    std::string _root;
    int _listenFd = -1;
    int _port = 0;
    std::thread _acceptThread;

    mutable std::mutex _mutex;  // guards everything below
    std::condition_variable _stopped;
    mutable std::condition_variable _received;
    bool _stop = false;
    std::map<std::string, HttpRoute> _routes;
    std::map<std::string, HttpRoute> _prefixRoutes;
    std::vector<HttpRecordedRequest> _requests;
};

} // namespace platform
