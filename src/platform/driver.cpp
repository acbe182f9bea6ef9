/*
 * Holds the one hook table shared by all callers of driverHooks().
 */
#include "platform/driver.h"

namespace platform {

DriverHooks& driverHooks() {
    static DriverHooks hooks;
    return hooks;
}

}  // namespace platform
