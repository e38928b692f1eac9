#include "corvane/application.h"
#include "corvane/frame_client.h"

namespace {
// Until the demo's own scene exists it runs the empty frame loop.
class DemoClient : public corvane::FrameClient {
  public:
    void startup(corvane::platform::RenderDevice&, corvane::platform::Window&) override {}
    void frame() override {}
};
}  // namespace

int main(int argc, char** argv) {
    DemoClient demo;
    return corvane::runApplication(argc, argv, {"corvane", "Corvane, the framework demo."}, demo);
}
