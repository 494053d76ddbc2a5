/*
 * Holds the parts of the client that need no network: the limits of a bytes request, the check of
 * an address and the encoding of form variables.
 */
#include "platform/HttpClient.h"

#include <cctype>

namespace platform {

HttpOptions HttpClient::BytesOptions() {
    HttpOptions options;
    options.maxBodyBytes = HttpOptions::PICTURE_CAP;
    return options;
}

// Only text is lowered, so prefix must be given in lower case. The cast keeps tolower defined for
// bytes above 127.
static bool startsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

bool HttpClient::IsAllowedUrl(const std::string& url) {
    size_t hostStart;
    if (startsWithNoCase(url, "http://"))
        hostStart = 7;
    else if (startsWithNoCase(url, "https://"))
        hostStart = 8;
    else
        return false;
    // A host must follow: "http://" and "http:///x" name none.
    return hostStart < url.size() && url[hostStart] != '/' && url[hostStart] != '?' && url[hostStart] != '#';
}

// Works byte by byte: a two-byte UTF-8 character becomes two %XX groups. As c is unsigned, c >> 4
// stays within 0 to 15.
static void appendEncoded(std::string& out, const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : text) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

std::string HttpClient::EncodeForm(const FormVars& vars) {
    std::string out;
    for (const auto& [key, value] : vars) {
        // Empty only before the first pair, since even an empty key and value add a '='.
        if (!out.empty()) out += '&';
        appendEncoded(out, key);
        out += '=';
        appendEncoded(out, value);
    }
    return out;
}

} // namespace platform
