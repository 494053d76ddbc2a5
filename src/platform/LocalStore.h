#pragma once
// A named store of string key -> string value that outlives the run. Keys and
// values are arbitrary bytes. Every change is written through at once; where
// the write fails the change still holds for this run, the error log says so
// and the next successful write carries it along. A change of several keys
// that belong together goes through setMany: one write, so a crash keeps all
// of it or none.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class LocalStore {
public:
    /// The most bytes a store may hold, keys and values with their framing counted.
    static constexpr size_t MAX_BYTES = 16u << 20;

    virtual ~LocalStore() = default;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    /// The store's name, e.g. "quadrel/results".
    const std::string& name() const { return _name; }
    /// The value under key, or nothing.
    std::optional<std::string> get(const std::string& key) const;
    /// Stores value under key and writes through; false when the write failed or the
    /// store would grow past MAX_BYTES (then nothing changes). Setting the value a key
    /// already holds writes nothing.
    bool set(const std::string& key, const std::string& value);
    /// Stores every key and value of values in one write through: all of them land or none.
    /// false when the write failed (the values still hold for this run) or the store would grow
    /// past MAX_BYTES (then nothing changes). Values their keys already hold write nothing.
    bool setMany(std::map<std::string, std::string> values);
    /// Removes key and writes through; false when the write failed. A missing key is no change.
    bool remove(const std::string& key);
    /// Every key, sorted bytewise.
    std::vector<std::string> keys() const;
    /// Removes every key and writes through; false when the write failed.
    bool clear();
    /// Bytes held, as counted against MAX_BYTES.
    size_t bytes() const { return _bytes; }
    /// The bytes one entry takes (its framing included).
    static size_t entryBytes(const std::string& key, const std::string& value) {
        return key.size() + value.size() + 8;
    }

protected:
    explicit LocalStore(std::string name) : _name(std::move(name)) {}
    /// Writes the whole content out; false (with an error log line) when it failed.
    virtual bool persist(const std::map<std::string, std::string>& entries) = 0;
    /// Replaces the content without writing it (for loading).
    void replaceAll(std::map<std::string, std::string> entries);

private:
    std::string _name;
    std::map<std::string, std::string> _entries;
    size_t _bytes = 0;
};

} // namespace platform
