/*
 * Stands in for a real renderer in tests: it notes texture calls and draws in lists that a test
 * can read, and passes the texture calls on to a headless renderer that supplies the ids and
 * answers. Draws end in the list and go no further. The lists grow in call order until Forget
 * empties them.
 */
#pragma once
#include <vector>

#include "platform/render/NullRenderer.h"

// A headless renderer that remembers the texture work and the geometry it was given.
class RecordingRenderer final : public engine::IRenderer {
public:
    struct Created {
        engine::TextureId id;
        int width, height;
        engine::TextureFormat format;
    };
    struct Update {
        engine::TextureId id;
        engine::IntRect rect;
        // Only the size of the pixel data is kept, not the pixels.
        size_t bytes;
    };
    // Owns copies of the geometry, because the spans passed to DrawGeometry need not outlive the
    // call.
    struct Draw {
        engine::TextureId texture;
        std::vector<engine::Vertex> vertices;
        std::vector<uint32_t> indices;
        engine::BlendMode blend = engine::BlendMode::Normal;
    };

    engine::TextureId CreateTexture(int width, int height, engine::TextureFormat format) override {
        // A simulated failure leaves no trace: nothing is recorded and the inner renderer is not
        // asked.
        if (failCreate) return 0;
        const auto id = inner.CreateTexture(width, height, format);
        created.push_back({id, width, height, format});
        return id;
    }
    bool UpdateTexture(engine::TextureId texture, engine::IntRect rect,
                       std::span<const uint8_t> pixels) override {
        // Recorded before the inner renderer answers, so an update it refuses is in the list too.
        updates.push_back({texture, rect, pixels.size()});
        return inner.UpdateTexture(texture, rect, pixels);
    }
    engine::TextureId LoadTexture(const std::string& path) override { return inner.LoadTexture(path); }
    void DestroyTexture(engine::TextureId texture) override {
        destroyed.push_back(texture);
        inner.DestroyTexture(texture);
    }
    engine::PixelSize TextureSize(engine::TextureId texture) const override {
        return inner.TextureSize(texture);
    }
    engine::TextureId SilhouetteOf(engine::TextureId texture) override { return inner.SilhouetteOf(texture); }
    void BeginFrame(engine::Color clear) override { inner.BeginFrame(clear); }
    void DrawGeometry(engine::TextureId texture, std::span<const engine::Vertex> vertices,
                      std::span<const uint32_t> indices, engine::BlendMode blend) override {
        draws.push_back(
            {texture, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}, blend});
    }
    // Clipping is ignored, so recorded draws hold the full geometry whatever clip was set.
    void SetClipRect(engine::IntRect) override {}
    void ClearClip() override {}
    engine::PixelSize OutputSize() const override { return inner.OutputSize(); }
    engine::IntRect Viewport() const override { return inner.Viewport(); }
    engine::Vec2 WindowToScreen(engine::Vec2 p) const override { return inner.WindowToScreen(p); }
    engine::Image ReadPixels() override { return {}; }
    void EndFrame() override {}

    // Clears the records only. Textures made earlier still exist in the inner renderer and
    // failCreate keeps its value, so a test can warm up, forget, and then look at just the calls
    // that follow.
    void Forget() {
        created.clear();
        updates.clear();
        destroyed.clear();
        draws.clear();
    }

    engine::NullRenderer inner;
    bool failCreate = false;
    std::vector<Created> created;
    std::vector<Update> updates;
    std::vector<engine::TextureId> destroyed;
    std::vector<Draw> draws;
};
