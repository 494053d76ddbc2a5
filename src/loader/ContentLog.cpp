/*
 * Sends a message to one place only, looking up the view anew for each message.
 */
#include "loader/ContentLog.h"

#include "components/Quadrel3D.h"
#include "platform/Log.h"

namespace quadrel {

void ContentLog::trace(const std::string& msg) {
    if (Quadrel3D* view = Quadrel3D::Instance())
        view->_trace(msg);
    else
        platform::Log::error("%s", msg.c_str());
}

} // namespace quadrel
