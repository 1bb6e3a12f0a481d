// Texture.cpp
// Releasing a texture's pixels and upload.
#include "engine/platform/Texture.h"

namespace Engine
{

void Texture::Destroy()
{
    _pixels = {};
    _upload.reset();
    _destroyed = true;
    _revision = NextRevision();
}

} // namespace Engine
