#include "app/GameShaders.h"

#include "assets/TextCache.h"
#include "resources/ResourceIds.h"
#include "world/DrawingSpace.h"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

namespace
{

// The sky program divides the pixel's window position by "resolution": that
// places its sun (at 0.8 of the height: 384 pixels up, just under the top of
// the 640 x 400 picture, above the horizon) and sets the scale of its noise.
// 480 is not the picture's height, but the sky is drawn to it: at 400 the sun
// would sit 64 pixels lower, near the horizon, and the clouds would stretch by
// a fifth. So the sky keeps these pixels. (The terrain program is given the
// window's size on every resize, and does not use it.)
const sf::Glsl::Vec2 SkyResolution(static_cast<float>(DrawingSpace::Width), 480.f);

/// Lets the driver free what it keeps for compiling programs: Mesa holds the
/// GLSL built-in functions, compiled, for as long as its context may compile
/// again, several megabytes the run never uses after its programs are made. A
/// later compile would only make them again.
void releaseShaderCompiler()
{
    using ReleaseShaderCompiler = void(APIENTRY*)();
    if (const auto release = reinterpret_cast<ReleaseShaderCompiler>(sf::Context::getFunction("glReleaseShaderCompiler")))
        release();
}

void loadShader(sf::Shader& shader, const std::string& vertex, const std::string& fragment)
{
    (void)shader.loadFromMemory(vertex, fragment);
    shader.setUniform("texture", sf::Shader::CurrentTexture);
    shader.setUniform("resolution", SkyResolution);
}

} // namespace

GameShaders::GameShaders(TextCache& texts)
{
    const std::string vertex = texts.getText(Res::VertexShader);
    loadShader(terrain, vertex, texts.getText(Res::TerrainShader));
    loadShader(sky, vertex, texts.getText(Res::SkyShader));
    (void)palette.loadFromMemory(vertex, "#define PALETTE\n" + texts.getText(Res::TerrainShader));
    palette.setUniform("texture", sf::Shader::CurrentTexture);
    (void)enlarge.loadFromMemory(vertex, texts.getText(Res::EnlargeShader));
    enlarge.setUniform("texture", sf::Shader::CurrentTexture);
    enlarge.setUniform("sourceSize", sf::Glsl::Vec2(static_cast<float>(DrawingSpace::Width),
                                                    static_cast<float>(DrawingSpace::Height)));
    releaseShaderCompiler();
}
