/*
 * Maps a built mesh's points to viewport pixels in the shared vertex buffer and sends them with
 * the mesh's own indices as one draw call.
 */
#include "platform/ui/UiDrawContext.h"

namespace engine {

void DrawMesh(const UiDrawContext& context, const SpriteMesh& mesh, TextureId texture, Rgba8 colour,
              BlendMode blend) {
    if (mesh.indices().empty()) return;
    auto& vertices = context.buffers.vertices;
    vertices.clear();
    for (const SpriteMesh::Point& p : mesh.points())
        vertices.push_back({context.toViewport.Apply(p.position), colour, p.uv});
    context.renderer.DrawGeometry(texture, vertices, mesh.indices(), blend);
}

}  // namespace engine
