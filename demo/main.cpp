#include "corvane/application.h"
#include "demo/demo_scene.h"

int main(int argc, char** argv) {
    corvane_demo::DemoScene demo;
    // The demo reads the game's data: the pictures, fonts and effect file it
    // shows are the game's.
    return corvane::runApplication(
        argc, argv, {"corvane", "Corvane, the framework demo.", "Corvane demo", nullptr, "varnholt"}, demo);
}
