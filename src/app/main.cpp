#include "app/application.h"
#include "platform/native/memory_policy.h"

int main(int argc, char** argv) {
    platform::applyMemoryPolicy();  // before anything is allocated
    return app::runMain(argc, argv);
}
