/*
 * Hands the view the shared Settings instance, fetched anew per call.
 */
#include "view/Quadrel3DSettings.h"

#include "stores/Settings.h"

namespace quadrel {

ISetting* Quadrel3DSettings::settings() const { return Settings::Instance(); }

} // namespace quadrel
