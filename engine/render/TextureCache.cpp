#include "engine/render/TextureCache.h"

#include <GLES2/gl2.h>
#include <stb/stb_image.h>

#include <string>

#include "engine/services/Log.h"

namespace engine {

unsigned UploadTexture(const unsigned char* rgba, int width, int height) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return id;
}

int MaxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? size : 2048; // a size any phone GPU takes
}

TextureCache::~TextureCache() {
    for (auto& [path, t] : textures_)
        if (t.id) glDeleteTextures(1, &t.id);
}

const Texture* TextureCache::Get(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second.id ? &it->second : nullptr;
    Texture& t = textures_[path];
    std::string file = root_ + "/" + path + ".png";
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        if (log_)
            log_->Error("sprite '" + path + "' cannot be drawn: " + file + ": " +
                        (stbi_failure_reason() ? stbi_failure_reason() : "unreadable"));
        return nullptr;
    }
    // GL would leave a larger texture without an image, and that draws as a black box.
    if (int max = MaxTextureSize(); w > max || h > max) {
        if (log_)
            log_->Error("sprite '" + path + "' cannot be drawn: " + file + " is " +
                        std::to_string(w) + "x" + std::to_string(h) +
                        " pixels, more than the largest texture (" + std::to_string(max) + ")");
        stbi_image_free(pixels);
        return nullptr;
    }
    // Premultiplied alpha: filtering then blends edges without dark fringes.
    for (size_t i = 0, n = static_cast<size_t>(w) * h * 4; i < n; i += 4) {
        unsigned a = pixels[i + 3];
        for (int c = 0; c < 3; ++c)
            pixels[i + c] = static_cast<unsigned char>((pixels[i + c] * a + 127) / 255);
    }
    t.id = UploadTexture(pixels, w, h);
    t.width = w;
    t.height = h;
    stbi_image_free(pixels);
    return &t;
}

} // namespace engine
