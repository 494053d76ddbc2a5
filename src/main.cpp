// The game's executable. The stage and main loop arrive with the platform layer.
#include "platform/Log.h"

int main() {
    platform::Log::info("quadrel starting");
    return 0;
}
