#include "world/ViewBuilder.h"

#include "creatures/Enemy.h"
#include "hero/Hero.h"
#include "hero/ParticleMgr.h"
#include "world/DrawingSpace.h"
#include "world/OcclusionCull.h"
#include "world/RowWalk.h"
#include "world/Turns.h"
#include "world/World.h"

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace
{

/// The share, in percent of the row quads' corners, of the rows through the
/// cull handed to the rasteriser with the sky, before the rest are sent: its
/// threads fill the sky and the far rows while this one sends the near ones.
/// Each hand-over costs the rasteriser a pass over the picture's samples, so
/// there is this one alone (measured best of a third, two fifths and a half,
/// and of a hand-over after the sky alone).
constexpr std::size_t FirstPartPercent = 40;

/// A colour made without a call into SFML's library (its constructor is out
/// of line there), for the two colours of every sample.
inline sf::Color rgba(sf::Uint8 red, sf::Uint8 green, sf::Uint8 blue, sf::Uint8 alpha)
{
    sf::Color colour = sf::Color::Transparent;
    colour.r = red;
    colour.g = green;
    colour.b = blue;
    colour.a = alpha;
    return colour;
}

/// Inserts `id` into the sorted list; false when it was there already.
bool insertOnce(std::vector<int>& sorted, int id)
{
    const auto at = std::lower_bound(sorted.begin(), sorted.end(), id);
    if (at != sorted.end() && *at == id)
        return false;
    // Inserting at the lower bound keeps the order that both binary searches rely on.
    sorted.insert(at, id);
    return true;
}

/// sin(0.07 j) for every lateral index j a row can have (a row has fewer
/// samples a side than the picture's middle has units), worked out once: the
/// Chaos wave takes it at every sample of every picture.
double lateralWave(int j)
{
    constexpr int Reach = static_cast<int>(RowWalk::Centre);
    static const std::array<double, 2 * Reach + 1> table = [] {
        std::array<double, 2 * Reach + 1> waves{};
        for (int k = -Reach; k <= Reach; ++k)
            waves[static_cast<std::size_t>(k + Reach)] = std::sin(0.07 * k);
        return waves;
    }();
    return table[static_cast<std::size_t>(j + Reach)];
}

bool contains(const std::vector<int>& sorted, int id)
{
    return std::binary_search(sorted.begin(), sorted.end(), id);
}

/// Draws copies of the animation's two sprites placed as the view chose, so
/// that drawing leaves the animation as the game left it.
void drawSprites(sf::RenderTarget& target, const Animation& animation, sf::Vector2f at, sf::Vector2f scale)
{
    for (const sf::Sprite* sprite : {&animation.currentSprite, &animation.nextSprite})
    {
        sf::Sprite placed = *sprite;
        placed.setPosition(at);
        placed.setScale(scale);
        target.draw(placed, sf::RenderStates::Default);
    }
}

/// Whether the target's pixels are the view's cells: 640 x 400 showing the whole view.
bool pixelsAreCells(const sf::RenderTarget& target)
{
    const sf::View& view = target.getView();
    const sf::Vector2f whole(static_cast<float>(DrawingSpace::Width), static_cast<float>(DrawingSpace::Height));
    return target.getSize() == sf::Vector2u(DrawingSpace::Width, DrawingSpace::Height) && view.getSize() == whole &&
           view.getCenter() == whole / 2.f && view.getRotation() == 0.f && view.getViewport() == sf::FloatRect(0.f, 0.f, 1.f, 1.f);
}

/// Where within a pixel `target` takes its samples: as OpenGL tells them,
/// each also turned over top to bottom (a picture may be drawn upside down),
/// and the pixel's middle (where one without samples, or with them switched
/// off, looks). Empty when unknown: then no quad is left out for missing them.
std::vector<sf::Vector2f> samplePointsOf(sf::RenderTarget& target)
{
    if (!target.setActive(true))
        return {};
    std::vector<sf::Vector2f> points{sf::Vector2f(0.5f, 0.5f)};
    // Named here by number: the Windows OpenGL header stops at version 1.1.
    const GLenum SampleCount = 0x80A9;    // GL_SAMPLES, from OpenGL 1.3
    const GLenum SamplePosition = 0x8E50; // GL_SAMPLE_POSITION, from OpenGL 3.2
    GLint samples = 0;
    glGetIntegerv(SampleCount, &samples);
    if (samples <= 0)
        return points;
    using SamplePlace = void(APIENTRY*)(GLenum, GLuint, GLfloat*);
    const auto place = reinterpret_cast<SamplePlace>(sf::Context::getFunction("glGetMultisamplefv"));
    if (!place)
        return {};
    for (GLint k = 0; k < samples; ++k)
    {
        GLfloat at[2] = {-1.f, -1.f};
        place(SamplePosition, static_cast<GLuint>(k), at);
        if (!(at[0] >= 0.f && at[0] <= 1.f && at[1] >= 0.f && at[1] <= 1.f))
            return {};
        points.emplace_back(at[0], at[1]);
        points.emplace_back(at[0], 1.f - at[1]);
    }
    return points;
}

} // namespace

// Keeps pointers into the caller's map, not copies, so its entries must stay alive while views are
// built. A missing model becomes null, and drawSample() then draws only the ground there.
void ViewBuilder::bindModels(const std::map<int, VoxelModel>& models)
{
    for (int n = 0; n < 16; ++n)
    {
        const auto found = models.find(n);
        m_models[n] = found == models.end() ? nullptr : &found->second;
    }
}

void ViewBuilder::build(const World& world)
{
    build(world, ViewState::of(world));
}

void ViewBuilder::build(const World& world, const ViewState& state)
{
    vertices.clear();
    items.clear();
    samplesVisited = 0;

    // The sun follows the heading; negative headings are not reduced.
    pose = state.hero;
    float h = pose.heading;
    while (h > Turns::RoundedTwoPi)
        h = static_cast<float>(h - Turns::RoundedTwoPi);
    sunPos = sf::Vector2f(static_cast<float>(2 * h / Turns::RoundedPi - 0.5), 0.8f);
    appendQuad(0.f, 0.f, static_cast<float>(DrawingSpace::Width), static_cast<float>(DrawingSpace::Height),
               sf::Color::White);

    m_drawnCreatures.clear();
    m_drawnEffects.clear();
    const int realm = world.hero->realm;
    m_shadow = realm == Shadow;
    m_chaos = realm == Chaos;
    m_scale = World::sampleScaleIn(realm);
    m_phase2 = 2.f * world.phase;

    RowWalk walk(pose.position, pose.heading);
    for (int i = 0; i < RowWalk::Rows; ++i)
    {
        const float k = static_cast<float>(i);
        Row row;
        row.i = i;
        row.rowY = (k * 0.02f + 1.f) * k + 100.f;
        row.quadW = (k * 0.04f * m_scale + 0.01f) * 4.f;
        row.quadH = static_cast<float>(row.quadW * 0.99);
        row.voxelH = row.quadH * 0.7f / m_scale;
        row.m = (i + 1) * static_cast<double>(0.02f) * m_scale;

        // The Chaos wave's part that is the same all along the row, once a row.
        row.wave = m_chaos ? m_phase2 + std::sin(0.03 * walk.depth) : 0.0;

        m_rowFirst = static_cast<int>(vertices.size());
        walk.walkRow(i, [&](float sx, int j, int xi, int zi) { drawSample(world, state, row, sx, j, xi, zi); });
        items.push_back(DrawItem{m_rowFirst, static_cast<int>(vertices.size()) - m_rowFirst, nullptr});
    }
    buildLifeTriangle(world.hero->life);
}

void ViewBuilder::drawSample(const World& world, const ViewState& state, const Row& row, float sx, int j, int xi, int zi)
{
    ++samplesVisited;
    double lift = 0.0;
    if (m_chaos)
    {
        const int height = static_cast<int>(world.objectGrid[static_cast<std::size_t>(World::objectIndexOf(xi, zi))] & 0xFFFFu);
        const int u = static_cast<int>(40 * std::sin(row.wave + lateralWave(j)) + height);
        lift = u * row.m;
    }
    const int tile = world.tiles[static_cast<std::size_t>(World::tileIndexOf(xi, zi))];

    creatureStep(world, state, row, sx, xi, zi, lift);
    effectStep(world, state, row, sx, xi, zi, lift);

    const sf::Uint8 red = static_cast<sf::Uint8>(zi & 255), green = static_cast<sf::Uint8>(xi & 255);
    if (tile != 0)
    {
        const sf::Uint8 alpha = ((tile & 16) && m_shadow) ? 16 : 255;
        const int model = tile & 15;
        const VoxelModel* shape = m_models[model];
        if (shape)
        {
            const sf::Color colour = rgba(red, green, 0, alpha);
            const int index = (zi & 31) * 32 + (xi & 31);
            const std::uint8_t* runs = shape->column(index);
            const int length = shape->columnLength(index);
            float y = static_cast<float>((row.rowY - 32.f * row.voxelH) - lift);
            int acc = runs[0];
            y += static_cast<float>(runs[0]) * row.voxelH;
            int k = 1;
            while (acc < 32 && k < length)
            {
                const int solid = runs[k++];
                appendQuad(sx, y, sx + row.quadW, y + static_cast<float>(solid) * row.voxelH, colour);
                if (k >= length)
                    break;
                const int gap = runs[k++];
                acc += solid + gap;
                y += static_cast<float>(solid + gap) * row.voxelH;
            }
        }
    }
    const float top = static_cast<float>(row.rowY - lift);
    appendQuad(sx, top, sx + row.quadW, row.rowY + row.quadH, rgba(red, green, 255, 255));
}

void ViewBuilder::creatureStep(const World& world, const ViewState& state, const Row& row, float sx, int xi, int zi,
                               double lift)
{
    Qorv::Enemy* occupant = world.creatureGrid[static_cast<std::size_t>(World::tileIndexOf(xi, zi))].get();
    if (!occupant)
        return;
    const sf::Vector3f place = state.creatureAt(occupant->id, occupant->position);
    const float dx = static_cast<float>(xi) - place.x;
    const float dz = static_cast<float>(zi) - place.z;
    const float distance2 = dx * dx + dz * dz;
    if (!(distance2 < static_cast<float>(100 - row.i) * 0.2 + 2))
        return;
    if (!insertOnce(m_drawnCreatures, occupant->id))
        return;
    const float y = static_cast<float>(static_cast<double>(row.rowY - row.voxelH * place.y) - lift);
    const sf::Vector2f at(sx, y);
    const sf::Vector2f scale((row.quadW / m_scale) * 0.2f, (row.quadH / m_scale) * 0.2f);
    items.push_back(DrawItem{0, 0, occupant->animation.get(), at, scale});
    // The shades gather around where the swarm itself is drawn, at its scale.
    for (std::size_t k = 0; k < occupant->swarm.size(); ++k)
    {
        const sf::Vector2f offset = occupant->swarmOffsets[k];
        const sf::Vector2f shadeAt(static_cast<float>(at.x - offset.x * scale.x), static_cast<float>(at.y - offset.y * scale.y));
        items.push_back(DrawItem{0, 0, occupant->swarm[k].get(), shadeAt, scale});
    }
}

void ViewBuilder::effectStep(const World& world, const ViewState& state, const Row& row, float sx, int xi, int zi,
                             double lift)
{
    const int id = world.markedEffect(world.objectGrid[static_cast<std::size_t>(World::objectIndexOf(xi, zi))]);
    if (id == 0 || contains(m_drawnEffects, id))
        return;
    const Qorv::ParticleMgr& effects = world.effects;
    if (!effects.alive(id))
        return;
    const auto animation = effects.animations.find(id);
    const auto position = effects.positions.find(id);
    if (position == effects.positions.end())
        return;
    const sf::Vector3f p = state.effectAt(id, position->second);
    const float dx = static_cast<float>(xi) - p.x, dz = static_cast<float>(zi) - p.z;
    if (!(dx * dx + dz * dz < 5.0f))
        return;
    insertOnce(m_drawnEffects, id);
    const float y = static_cast<float>(static_cast<double>(row.rowY - p.y * row.quadH * 0.7f) - lift);
    const sf::Vector2f scale(static_cast<float>(row.quadW * 0.3), static_cast<float>(row.quadH * 0.3));
    items.push_back(DrawItem{0, 0, animation->second.get(), sf::Vector2f(sx, y), scale});
}

void ViewBuilder::appendQuad(float left, float top, float right, float bottom, sf::Color colour)
{
    // SFML defines sf::Vertex's constructors in its library, out of line; for
    // the view's hundred thousand corners a frame, copying a blank vertex made
    // once and then filling in the copies is cheaper. (Changing the blank
    // between copies would make each copy wait for that change to be stored.)
    for (int k = 0; k < 4; ++k)
        vertices.push_back(m_blank);
    // Taken only after the four copies are in, since push_back may move the whole array.
    sf::Vertex* corner = &vertices[vertices.size() - 4];
    corner[0].position = sf::Vector2f(left, top);
    corner[1].position = sf::Vector2f(right, top);
    corner[2].position = sf::Vector2f(right, bottom);
    corner[3].position = sf::Vector2f(left, bottom);
    for (int k = 0; k < 4; ++k)
        corner[k].color = colour;
}

void ViewBuilder::buildLifeTriangle(const float life[3])
{
    const float d = life[Darkness], w = life[Shadow], k = life[Chaos];
    const sf::Color red(255, 0, 0, 255), green(0, 255, 0, 255), blue(0, 0, 255, 255);
    const sf::Vector2f corner(339.f, 311.f);
    // Three triangles meet at one point and grow with their life value. At 1 they fill the
    // triangle (339, 296), (350, 326), (328, 326); at 0 a part collapses to the point and
    // vanishes.
    lifeTriangle[0] = sf::Vertex(sf::Vector2f(339.f, 311.f - 15.f * k), red);
    lifeTriangle[1] = sf::Vertex(corner, red);
    lifeTriangle[2] = sf::Vertex(sf::Vector2f(339.f - 11.f * k, 311.f + 15.f * k), red);
    lifeTriangle[3] = sf::Vertex(sf::Vector2f(339.f, 311.f - 15.f * d), green);
    lifeTriangle[4] = sf::Vertex(sf::Vector2f(339.f + 11.f * d, 311.f + 15.f * d), green);
    lifeTriangle[5] = sf::Vertex(corner, green);
    lifeTriangle[6] = sf::Vertex(sf::Vector2f(339.f + 11.f * w, 311.f + 15.f * w), blue);
    lifeTriangle[7] = sf::Vertex(corner, blue);
    lifeTriangle[8] = sf::Vertex(sf::Vector2f(339.f - 11.f * w, 311.f + 15.f * w), blue);
}

void ViewBuilder::render(const World& world, sf::RenderTarget& target, sf::Shader& terrain, sf::Shader& sky,
                         Submission submission, const std::function<void()>& beforeDrawing)
{
    render(world, ViewState::of(world), target, terrain, sky, submission, beforeDrawing);
}

void ViewBuilder::render(const World& world, const ViewState& state, sf::RenderTarget& target, sf::Shader& terrain,
                         sf::Shader& sky, Submission submission, const std::function<void()>& beforeDrawing)
{
    build(world, state);
    if (submission == Submission::OcclusionCulled)
    {
        // A quad between the samples of a target whose pixels are the cells
        // fills nothing, and far rows have hundreds of them. OpenGL is asked
        // where the samples lie once a target.
        if (!pixelsAreCells(target))
            cull.samplePoints.clear();
        else if (&target != m_sampledTarget || cull.samplePoints.empty())
        {
            cull.samplePoints = samplePointsOf(target);
            m_sampledTarget = &target;
        }
        cull.plan(vertices, items);
        submit(world, target, terrain, sky, &cull, beforeDrawing);
    }
    else
    {
        submit(world, target, terrain, sky, nullptr, beforeDrawing);
    }
}

void ViewBuilder::submit(const World& world, sf::RenderTarget& target, sf::Shader& terrain, sf::Shader& sky,
                         const OcclusionCull* cull, const std::function<void()>& beforeDrawing)
{
    // The sky program always writes alpha 1, so blending it changes nothing.
    sf::RenderStates skyStates;
    skyStates.texture = &world.noiseTexture;
    skyStates.shader = &sky;
    skyStates.blendMode = cull ? sf::BlendNone : sf::BlendAlpha;
    terrain.setUniform("noisePos", world.noiseOffset);
    terrain.setUniform("noisePos2", world.noiseOffset2);
    terrain.setUniform("position", pose.position);
    terrain.setUniform("texRotation", pose.heading);
    sf::RenderStates rowStates;
    rowStates.texture = &world.noiseTexture;
    rowStates.shader = &terrain;
    const std::vector<sf::Vertex>& sent = cull ? cull->vertices : vertices;
    const std::vector<DrawItem>& sentItems = cull ? cull->items : items;
    // Through the cull, the rows of one-colour quads take their colours from
    // the palette, shaded once a colour before the rows are drawn.
    m_shadedFirst.assign(sentItems.size(), -1);
    if (cull)
    {
        palette.begin();
        shaded.clear();
        for (std::size_t k = 0; k < sentItems.size(); ++k)
        {
            const DrawItem& item = sentItems[k];
            const int first = static_cast<int>(shaded.size());
            if (!item.animation && item.count > 0 &&
                palette.add(&sent[static_cast<std::size_t>(item.first)], item.count, shaded))
                m_shadedFirst[k] = first;
        }
    }
    if (beforeDrawing)
        beforeDrawing();
    if (cull)
    {
        if (!palette.shade(world.noiseOffset, world.noiseOffset2, world.noiseTexture, shaded))
        {
            m_shadedFirst.assign(sentItems.size(), -1);
            shaded.clear();
        }
    }
    m_shadedCount.assign(sentItems.size(), 0);
    quadsJoined = 0;
    for (std::size_t k = 0; k < sentItems.size(); ++k)
        if (m_shadedFirst[k] >= 0)
        {
            m_shadedCount[k] = cull->blended[k] ? sentItems[k].count
                                                : RowPalette::join(&shaded[static_cast<std::size_t>(m_shadedFirst[k])],
                                                                   sentItems[k].count);
            quadsJoined += (sentItems[k].count - m_shadedCount[k]) / 4;
        }
    // The sky goes after the palette: a software rasteriser finishes a target's
    // picture so far whenever another target is drawn to, and every such pass
    // loads and stores all the picture's samples again.
    sky.setUniform("noisePos", world.noiseOffset);
    sky.setUniform("noisePos2", world.noiseOffset2);
    sky.setUniform("sunPos", sunPos);
    if (cull)
        target.draw(cull->sky.data(), cull->sky.size(), sf::Quads, skyStates);
    else
        target.draw(vertices.data(), 4, sf::Quads, skyStates);

    sf::RenderStates paletteStates;
    // The cull is for rasterisers on the CPU, which fill nothing until told to:
    // the sky (a program run on most of the picture's pixels) and the far rows
    // are handed over first, and are filled while the rest are sent.
    std::size_t rowVertices = 0, sentVertices = 0;
    if (cull)
        for (const DrawItem& item : sentItems)
            rowVertices += static_cast<std::size_t>(item.count);
    bool handedOver = !cull;
    // A palette row's quads carry one colour at all four corners, and so do
    // the sprites': shaded flat, the rasteriser has no colour to set up and
    // interpolate over them, for the very same pixels. Rows drawn through the
    // program are shaded as usual, and so is whatever is drawn after the rows.
    bool flat = false;
    const auto shadeFlat = [&](bool wanted) {
        if (wanted != flat && target.setActive(true))
        {
            glShadeModel(wanted ? GL_FLAT : GL_SMOOTH);
            flat = wanted;
        }
    };
    for (std::size_t k = 0; k < sentItems.size(); ++k)
    {
        const DrawItem& item = sentItems[k];
        if (!handedOver && sentVertices * 100 >= rowVertices * FirstPartPercent)
        {
            glFlush();
            handedOver = true;
        }
        sentVertices += static_cast<std::size_t>(item.count);
        if (item.animation)
            drawSprites(target, *item.animation, item.at, item.scale);
        else if (item.count > 0 && m_shadedFirst[k] >= 0)
        {
            shadeFlat(true);
            paletteStates.blendMode = cull->blended[k] ? sf::BlendAlpha : sf::BlendNone;
            target.draw(&shaded[static_cast<std::size_t>(m_shadedFirst[k])], static_cast<std::size_t>(m_shadedCount[k]),
                        sf::Quads, paletteStates);
        }
        else if (item.count > 0)
        {
            shadeFlat(false);
            rowStates.blendMode = (cull && !cull->blended[k]) ? sf::BlendNone : sf::BlendAlpha;
            target.draw(&sent[static_cast<std::size_t>(item.first)], static_cast<std::size_t>(item.count),
                        sf::Quads, rowStates);
        }
    }
    shadeFlat(false);

    const Animation& pose = world.hero->poseAnimation();
    target.draw(pose.currentSprite, sf::RenderStates::Default);
    target.draw(pose.nextSprite, sf::RenderStates::Default);
    target.draw(lifeTriangle, 9, sf::Triangles, sf::RenderStates::Default);
}
