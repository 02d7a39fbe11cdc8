#include "app/GameShaders.h"

#include "assets/TextCache.h"
#include "resources/ResourceIds.h"

namespace
{

void loadShader(sf::Shader& shader, const std::string& vertex, const std::string& fragment)
{
    (void)shader.loadFromMemory(vertex, fragment);
    shader.setUniform("texture", sf::Shader::CurrentTexture);
    shader.setUniform("resolution", sf::Glsl::Vec2(640.f, 480.f));
}

} // namespace

GameShaders::GameShaders(TextCache& texts)
{
    const std::string vertex = texts.getText(Res::VertexShader);
    loadShader(terrain, vertex, texts.getText(Res::TerrainShader));
    loadShader(sky, vertex, texts.getText(Res::SkyShader));
}
