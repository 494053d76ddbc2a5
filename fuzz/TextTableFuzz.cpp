// The built-in text table: any index text parses into a table that answers look-ups.
#include "FuzzWorld.h"
#include "loader/OfflineContentTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quadrel::fuzz::Input input;
    auto table = quadrel::OfflineContentTable::Parse(quadrel::fuzz::text(data, size));
    if (!table) return 0;
    for (const auto& [key, entry] : table->entries()) (void)table->find("http://127.0.0.1:9/" + key);
    (void)table->find("http://127.0.0.1:9/FolderList_/");
    return 0;
}
