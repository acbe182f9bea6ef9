// quillmoor-content-actors <resources-root>: the characters and weapons of the catalogue.
#include "actors/actors_generator.h"
#include "common/tool_main.h"

int main(int argc, char** argv) {
    return content::runTool("quillmoor-content-actors", argc, argv, content::actors::generateActors);
}
