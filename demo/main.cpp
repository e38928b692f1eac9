#include "corvane/application.h"
#include "demo/demo_scene.h"

int main(int argc, char** argv) {
    corvane_demo::DemoScene demo;
    return corvane::runApplication(argc, argv, {"corvane", "Corvane, the framework demo.", "Corvane demo"}, demo);
}
