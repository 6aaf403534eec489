// The blender's span machine: a small tree of colour sources and blend operations, optimised and
// compiled once per request into a routine specialised to the pixel formats, then run once per
// horizontal run of pixels (a span). The routine is chosen among specialised C++ functions
// (templates over the pixel formats for the common copies, fills and alpha blends, and a chain
// of small per-node functions for everything else); all of them give the same pixels.
// Pure C++ (no Win32).
#pragma once

#include <cstdint>
#include <vector>

#include "dx/dxr_surface.h"

// A colour value: four channels whose high bytes are the 8-bit channels (value x 256).
struct TDXRColor {
  std::uint16_t R, G, B, A;
};

// Channel sets: bit 0 red, 1 green, 2 blue, 3 alpha.
enum : std::uint8_t { DXR_CHANNEL_R = 1, DXR_CHANNEL_G = 2, DXR_CHANNEL_B = 4, DXR_CHANNEL_A = 8, DXR_CHANNEL_ALL = 15 };

enum TDXRNodeKind : std::uint8_t {
  DXR_NODE_ZERO = 0,         // zero colour
  DXR_NODE_COLOR = 1,        // shaded colour i
  DXR_NODE_CONSTANT = 2,     // constant colour
  DXR_NODE_TEXTURE = 3,      // texture i
  DXR_NODE_DISPLACED = 4,    // texture i sampled at coordinates displaced by texture j
  DXR_NODE_DESTINATION = 5,  // the destination pixel
  DXR_NODE_BLEND = 6,        // blend operation of two operands
};

// Blend operations; s is operand 1's channel, d operand 2's, a operand 1's alpha.
enum TDXRBlend : std::uint8_t {
  DXR_BLEND_ZERO = 0,                  // 0
  DXR_BLEND_SOURCE = 1,                // s (a copy)
  DXR_BLEND_SECOND = 2,                // d
  DXR_BLEND_ADD = 3,                   // min(255, s + d)
  DXR_BLEND_SUBTRACT = 4,              // max(0, s - d)
  DXR_BLEND_REVERSE_SUBTRACT = 5,      // max(0, d - s)
  DXR_BLEND_MULTIPLY = 6,              // (s x d) shr 8
  DXR_BLEND_SCALE_BY_ALPHA = 7,        // (s x a) shr 8
  DXR_BLEND_ADD_SCALED = 8,            // min(255, ((s x a) shr 8) + d)
  DXR_BLEND_SUBTRACT_SCALED = 9,       // max(0, d - ((s x a) shr 8))
  DXR_BLEND_ALPHA = 10,                // s over d with alpha a
  DXR_BLEND_INVERSE_ALPHA = 11,        // s over d with alpha 255 - a
  DXR_BLEND_REPLACE = 12,              // s
  DXR_BLEND_COLOR_KEEP_ALPHA = 13,     // red, green, blue of s; alpha of operand 2
  DXR_BLEND_MODULATE_COLOR = 14,       // (s x d) shr 8 for red, green, blue; alpha of operand 1
  DXR_BLEND_MODULATE_ALL = 15,         // (s x d) shr 8 for all four channels
  DXR_BLEND_ADD_COLOR = 16,            // min(255, s + d) for red, green, blue; alpha of operand 2
};

struct TDXRNode {
  std::uint8_t Kind;      // TDXRNodeKind
  std::uint8_t Channels;  // channel set the node must deliver (set by the optimiser)
  std::uint8_t Index;     // colour or texture number
  std::uint8_t Index2;    // the displacing texture of a displaced texture
  TDXRColor Constant;     // constant colour
  std::uint8_t Operation; // TDXRBlend
  TDXRNode* Operand1;
  TDXRNode* Operand2;
};

struct TDXRShadedColor {
  bool Enabled;           // set by CompilePipeline when the tree uses the colour
  TDXRColor Color;
  std::int16_t Step[4];   // added to R, G, B, A per pixel while Shading is on
  bool Shading;
  std::uint8_t Channels;  // channels the tree takes from it
};

enum : std::uint32_t { DXR_FILTER_NEAREST = 0, DXR_FILTER_BILINEAR = 1 };  // modes 2 and 3 act as 0 and 1
enum : std::uint32_t { DXR_ADDRESS_WRAP = 0, DXR_ADDRESS_DIRECT = 1 };

struct TDXRTexture {
  bool Enabled;           // set by CompilePipeline when the tree uses the texture
  const TDXRSurface* Surface;
  std::int32_t X, Y;      // 16.16 fixed point
  std::int32_t DX, DY;    // per pixel, 16.16
  std::uint32_t Filter;
  bool ColorKeyEnabled;
  std::uint32_t ColorKey;
  std::uint8_t Channels;  // channels it delivers: those its surface has and the tree needs
  std::uint32_t Addressing;
  TDXRColor Default;      // channels the surface lacks
};

// Depth comparison codes: the pixel is skipped when the stored value compares so with the span's.
enum : std::uint32_t {
  DXR_DEPTH_NEVER_SKIP = 0, DXR_DEPTH_SKIP_LESS = 1, DXR_DEPTH_SKIP_EQUAL = 2, DXR_DEPTH_SKIP_LESS_EQUAL = 3,
  DXR_DEPTH_SKIP_GREATER = 4, DXR_DEPTH_SKIP_NOT_EQUAL = 5, DXR_DEPTH_SKIP_GREATER_EQUAL = 6,
  DXR_DEPTH_NEVER_SKIP2 = 7,
};

struct TDXRDepth {
  const TDXRSurface* Surface;  // none: no depth test
  std::uint32_t Compare;
  bool Write;
  std::int64_t Z;              // its high 32 bits are compared and stored
  std::int64_t ZStep;
};

class TDXRMachine {
 public:
  static constexpr int MaxNodes = 128;
  static constexpr int ColorCount = 8;
  static constexpr int TextureCount = 8;

  TDXRMachine();
  ~TDXRMachine();
  TDXRMachine(const TDXRMachine&) = delete;
  TDXRMachine& operator=(const TDXRMachine&) = delete;

  // Clears the whole state: nodes, destination, colours, textures, depth, dithering, routine.
  void Initialize();

  // Node makers. Each returns nullptr once MaxNodes nodes exist; a missing operand counts as a
  // zero colour.
  TDXRNode* MakeZeroNode();
  TDXRNode* MakeColorNode(int Index);
  TDXRNode* MakeConstantNode(std::uint16_t R, std::uint16_t G, std::uint16_t B, std::uint16_t A);
  TDXRNode* MakeTextureNode(int Index);
  TDXRNode* MakeDisplacedTextureNode(int Index, int DisplacingIndex);
  TDXRNode* MakeDestinationNode();
  TDXRNode* MakeBlendNode(int Operation, TDXRNode* Operand1, TDXRNode* Operand2);

  // Optimises the tree for the destination's channels, enables the colours and textures it uses
  // and chooses the span routine. Without a usable destination (8, 16, 24 or 32 bits) or with a
  // source surface it cannot read, no routine is made and RunSpan does nothing.
  void CompilePipeline(TDXRNode* Tree);

  // Processes Count pixels from (SpanX, SpanY) with the textures, colours and depth at their
  // current starting values; the state itself is left as it is. Nothing for Count <= 0, without
  // a routine, or for a span that does not lie wholly inside the destination (and depth surface).
  void RunSpan(int Count);

  // State set by the caller between Initialize and RunSpan.
  TDXRSurface* Destination = nullptr;
  TDXRShadedColor Colors[ColorCount];
  TDXRTexture Textures[TextureCount];
  TDXRDepth Depth;
  bool Dither = false;
  std::int32_t SpanX = 0;
  std::int32_t SpanY = 0;

  // What the last compilation made of the tree (for callers and tests): the optimised root, and
  // whether the routine reads the destination pixel.
  const TDXRNode* CompiledRoot() const { return root_; }
  bool ReadsDestination() const;
  bool HasRoutine() const { return routine_ != nullptr; }

  // Implementation details shared with the span routines.
  struct Routine;

 private:
  TDXRNode* NewNode(std::uint8_t kind);
  TDXRNode* Optimize(TDXRNode* node, std::uint8_t needed);
  void EnableSources(const TDXRNode* node);
  bool SourcesUsable(const TDXRNode* node) const;

  TDXRNode nodes_[MaxNodes];
  int nodeCount_ = 0;
  TDXRNode* root_ = nullptr;
  Routine* routine_ = nullptr;
};
