// The pseudo-3-D view of one picture, built on the CPU from the world and then submitted.
#pragma once

#include "world/DrawItem.h"
#include "world/OcclusionCull.h"
#include "world/RowPalette.h"
#include "world/ViewState.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <map>
#include <vector>

class Animation;
class RowWalk;
class VoxelModel;
class World;

/// Walks the 120 depth rows of the view and records what to draw: the row quads
/// in one vertex list and, between them, the creature and effect sprites met on
/// the way. Building needs no window; submitting issues the draw calls. The
/// view only reads the world: building it twice, or not at all, changes nothing
/// in the game.
class ViewBuilder
{
public:
    using DrawItem = ::DrawItem;

    /// Remembers the models by number for the row walk.
    void bindModels(const std::map<int, VoxelModel>& models);
    /// Builds the picture of `world` as it stands: sun, rows, sprites, life triangle.
    void build(const World& world);
    /// Builds the picture of `world` with the hero, creatures and effects placed as `state` says.
    void build(const World& world, const ViewState& state);
    /// Draws what build recorded: sky, rows and sprites, the hero, the life triangle;
    /// the rows and sprites as the occlusion cull `cull` chose them when it is given.
    /// `beforeDrawing`, when given, runs once the rows' colours are gathered, before any drawing.
    void submit(const World& world, sf::RenderTarget& target, sf::Shader& terrain, sf::Shader& sky,
                const OcclusionCull* cull, const std::function<void()>& beforeDrawing = {});
    /// Builds the view of `world` and draws it into `target` through the terrain
    /// and sky shaders, sent the way `submission` says; `beforeDrawing`, when
    /// given, runs after the picture's work on the CPU and before its first drawing.
    void render(const World& world, sf::RenderTarget& target, sf::Shader& terrain, sf::Shader& sky,
                Submission submission, const std::function<void()>& beforeDrawing = {});
    /// render, with the places of `state`.
    void render(const World& world, const ViewState& state, sf::RenderTarget& target, sf::Shader& terrain,
                sf::Shader& sky, Submission submission, const std::function<void()>& beforeDrawing = {});

    std::vector<sf::Vertex> vertices; ///< sky quad first, then every row's quads
    std::vector<DrawItem> items;      ///< rows and sprites in drawing order
    sf::Vertex lifeTriangle[9];       ///< Chaos, Darkness and Shadow triangles
    sf::Vector2f sunPos;              ///< where the sky program puts the sun
    HeroPose pose;                    ///< where the last build looked from
    int samplesVisited = 0;           ///< samples of the last build
    RowPalette palette;               ///< the flat row quads' colours, when sent through the cull
    std::vector<sf::Vertex> shaded;   ///< the cull's rows in their palette colours, as drawn (empty: none were)
    int quadsJoined = 0;              ///< palette quads of the last submit drawn as part of a neighbour
    OcclusionCull cull;               ///< what the occlusion cull sent last

private:
    struct Row
    {
        int i;
        float rowY, quadW, quadH, voxelH;
        double m;
        double wave; // in Chaos, the wave's phase along the row before its sample's own part
    };

    void drawSample(const World& world, const ViewState& state, const Row& row, float sx, int j, int xi, int zi);
    void creatureStep(const World& world, const ViewState& state, const Row& row, float sx, int xi, int zi, double lift);
    void effectStep(const World& world, const ViewState& state, const Row& row, float sx, int xi, int zi, double lift);
    void appendQuad(float left, float top, float right, float bottom, sf::Color colour);
    void buildLifeTriangle(const float life[3]);

    const VoxelModel* m_models[16] = {};
    std::vector<int> m_drawnCreatures; // sorted ids
    std::vector<int> m_drawnEffects;   // sorted ids
    float m_scale = 1.f;               // the realm's sample scale
    float m_phase2 = 0.f;              // 2 * phase, for the Chaos wave
    bool m_chaos = false;
    bool m_shadow = false;
    int m_rowFirst = 0;
    const sf::Vertex m_blank;          // what appendQuad copies: texture coordinates (0, 0)
    std::vector<int> m_shadedFirst;    // per cull item: its first vertex in shaded, or -1
    std::vector<int> m_shadedCount;    // per cull item: its vertices in shaded as drawn, after joining
    const sf::RenderTarget* m_sampledTarget = nullptr; // the target the cull's sample points were asked of
};
