// The pseudo-3-D view of one frame, built on the CPU and then submitted.
#pragma once

#include "world/RowPalette.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <SFML/System/Vector2.hpp>

#include <functional>
#include <map>
#include <vector>

class Animation;
class OcclusionCull;
class VoxelModel;
class World;

/// How a built view is sent to OpenGL.
enum class Submission
{
    Exact,          ///< every row quad in its row's draw call, blended: cheap where a GPU fills
    OcclusionCulled ///< the same picture through the occlusion cull: hidden quads left out, blending only where it shows
};

/// Walks the 120 depth rows of the view and records what to draw: the row quads
/// in one vertex list and, between them, the creature and effect sprites met on
/// the way. Building needs no window; submitting issues the draw calls.
class ViewBuilder
{
public:
    /// One draw call: a range of quads of `vertices`, or the two sprites of `animation`.
    struct DrawItem
    {
        int first;            ///< first vertex of a quad range
        int count;            ///< number of vertices (0 for a sprite item)
        Animation* animation; ///< sprites to draw, or null for a quad range
    };

    /// Remembers the models by number for the row walk.
    void bindModels(const std::map<int, VoxelModel>& models);
    /// Builds the frame: noise drift, sun, rows, sprites, spawn candidates, life triangle.
    void build(World& world);
    /// Draws what build recorded: sky, rows and sprites, the hero, the life triangle;
    /// the rows and sprites as the occlusion cull `cull` chose them when it is given.
    /// `beforeDrawing`, when given, runs once the rows' colours are gathered, before any drawing.
    void submit(World& world, sf::RenderTarget& target, sf::Shader& terrain, sf::Shader& sky,
                const OcclusionCull* cull, const std::function<void()>& beforeDrawing = {});

    std::vector<sf::Vertex> vertices; ///< sky quad first, then every row's quads
    std::vector<DrawItem> items;      ///< rows and sprites in drawing order
    sf::Vertex lifeTriangle[9];       ///< Chaos, Darkness and Shadow triangles
    sf::Vector2f sunPos;              ///< where the sky program puts the sun
    int samplesVisited = 0;           ///< samples of the last build
    RowPalette palette;               ///< the flat row quads' colours, when sent through the cull
    std::vector<sf::Vertex> shaded;   ///< the cull's rows in their palette colours, as drawn (empty: none were)
    int quadsJoined = 0;              ///< palette quads of the last submit drawn as part of a neighbour

private:
    struct Row
    {
        int i;
        float rowY, quadW, quadH, voxelH;
        double m;
    };

    void drawSample(World& world, const Row& row, float sx, int j);
    void creatureStep(World& world, const Row& row, float sx, int xi, int zi, double lift);
    void effectStep(World& world, const Row& row, float sx, int xi, int zi, double lift);
    void spawnCandidateStep(World& world, int model, int xi, int zi);
    void appendQuad(float left, float top, float right, float bottom, sf::Color colour);
    void buildLifeTriangle(const float life[3]);

    const VoxelModel* m_models[16] = {};
    std::vector<int> m_drawnCreatures; // sorted ids
    std::vector<int> m_drawnEffects;   // sorted ids
    float m_ox = 0.f, m_oz = 0.f;      // row origin
    float m_rx = 0.f, m_rz = 0.f;      // lateral direction
    float m_depth = 0.f;
    float m_phase2 = 0.f;              // 2 * phase, for the Chaos wave
    bool m_chaos = false;
    bool m_shadow = false;
    int m_rowFirst = 0;
    const sf::Vertex m_blank;          // what appendQuad copies: texture coordinates (0, 0)
    std::vector<int> m_shadedFirst;    // per cull item: its first vertex in shaded, or -1
    std::vector<int> m_shadedCount;    // per cull item: its vertices in shaded as drawn, after joining
};
