#pragma once

#include <memory>

namespace corvane::platform {

class TextureImage;

// How a picture's pixels meet what is below them.
enum class TextureBlend {
    Alpha,    // blended by their alpha
    Replace,  // copied as they are, alpha included (a saved back buffer)
};

// A picture on the drawing device. Copies share one picture (Rule of Zero:
// the shared image frees its textures when the last copy goes).
class Texture {
public:
    Texture() = default;
    Texture(std::shared_ptr<TextureImage> image, int width, int height)
        : image_(std::move(image)), width_(width), height_(height) {}

    bool valid() const { return image_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    TextureImage* image() const { return image_.get(); }
    bool operator==(const Texture& other) const { return image_ == other.image_; }

private:
    std::shared_ptr<TextureImage> image_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace corvane::platform
