#pragma once

#include <memory>

struct SDL_Texture;

namespace corvane::platform {

// A texture on the drawing device. Copies share one texture (Rule of Zero:
// the shared handle frees it when the last copy goes).
class Texture {
public:
    Texture() = default;
    Texture(std::shared_ptr<SDL_Texture> handle, int width, int height)
        : handle_(std::move(handle)), width_(width), height_(height) {}

    bool valid() const { return handle_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Texture* raw() const { return handle_.get(); }
    bool operator==(const Texture& other) const { return handle_ == other.handle_; }

private:
    std::shared_ptr<SDL_Texture> handle_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace corvane::platform
