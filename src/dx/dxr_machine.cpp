/*
 * Compiles a tree of colour, texture, destination and blend nodes into a routine and runs it over
 * horizontal spans. The caller initialises the machine, sets the destination, textures and
 * options, builds nodes, calls CompilePipeline, and then sets a position and calls RunSpan for
 * each row. Compiling simplifies the tree, checks the surfaces and prepares a list of steps, plus
 * a specialised loop where one fits. RunSpan takes that loop when the span's texels are provably
 * in range and otherwise executes the steps pixel by pixel. If compiling fails no routine is kept,
 * and RunSpan draws nothing.
 */
#include "dx/dxr_machine.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "dx/dxr_fast_spans.h"
#include "dx/dxr_pixel_ops.h"

namespace {

// The channel masks of the blend operations: operand 1 gets (needed and A1) or O1, operand 2
// (needed and A2) or O2; an operand with both masks 0 is not evaluated at all.
struct OperandMasks {
  std::uint8_t A1, O1, A2, O2;
};
// Indexed by operation code. For operation 10, {7, 8, 15, 0}, with channels 7 needed, operand 1 is
// asked for (7 and 7) or 8 = 15 and operand 2 for 7: the first operand's alpha is wanted even when
// the result has none.
constexpr OperandMasks kOperandMasks[17] = {
    {0, 0, 0, 0},   {15, 0, 0, 0},  {0, 0, 15, 0},  {15, 0, 15, 0}, {15, 0, 15, 0}, {15, 0, 15, 0},
    {15, 0, 15, 0}, {7, 8, 0, 0},   {7, 8, 15, 0},  {7, 8, 15, 0},  {7, 8, 15, 0},  {7, 8, 15, 0},
    {15, 0, 0, 0},  {7, 0, 0, 8},   {15, 0, 15, 0}, {7, 8, 7, 8},   {15, 0, 15, 0},
};

// A missing operand counts as zero, in agreement with Build.
bool IsZero(const TDXRNode* node) { return node == nullptr || node->Kind == DXR_NODE_ZERO; }

// ---- The general routine: one small function per node, evaluated in post-order. ----

struct GenericRun;
struct GenericStep;
using StepFunction = void (*)(GenericRun& run, const GenericStep& step);

// Every node of the tree, and a zero for each operand that is missing or not evaluated, has
// its own temporary: at most 128 nodes plus two operands for each of at most 127 blends.
constexpr int MaxTemporaries = 512;

// One instruction of the general routine. out, in1 and in2 are slots in GenericRun::temps; index
// and index2 choose a colour or texture, and constant is used by StepConstant alone.
struct GenericStep {
  StepFunction function;
  std::uint16_t out, in1, in2;
  std::uint8_t index, index2;
  DXRPixel constant;
};

// The working state of one span. Coordinates and colours are copied in from the machine and
// stepped here, so the machine's own values are unchanged when the span ends.
struct GenericRun {
  const TDXRMachine* machine;
  bool destIndexed;
  // Handed to the texture samplers; if it is set once a pixel's steps have run, that pixel is not
  // written.
  bool skip;
  std::int32_t x;
  const std::uint8_t* destPixel;
  // Unsigned, so that stepping wraps around instead of overflowing a signed value.
  std::uint32_t texX[TDXRMachine::TextureCount];
  std::uint32_t texY[TDXRMachine::TextureCount];
  std::uint16_t colors[TDXRMachine::ColorCount][4];
  DXRPixel temps[MaxTemporaries];
};

void StepZero(GenericRun& run, const GenericStep& step) { run.temps[step.out] = DXRPixel{}; }

// The running colour has 16 bits per channel, and the high byte is the value. The low byte carries
// the fraction that shading builds up.
void StepColor(GenericRun& run, const GenericStep& step) {
  const std::uint16_t* c = run.colors[step.index];
  run.temps[step.out] = DXRPixel{{c[0] >> 8, c[1] >> 8, c[2] >> 8, c[3] >> 8}};
}

void StepConstant(GenericRun& run, const GenericStep& step) { run.temps[step.out] = step.constant; }

void StepTexture(GenericRun& run, const GenericStep& step) {
  const TDXRTexture& t = run.machine->Textures[step.index];
  run.temps[step.out] =
      SampleTexture(t, static_cast<std::int32_t>(run.texX[step.index]), static_cast<std::int32_t>(run.texY[step.index]),
                    run.destIndexed, run.skip);
}

// The displacing texture's red channel is read as a height: its differences to the right and
// downwards move the sampling point of the other texture by that many texels.
void StepDisplaced(GenericRun& run, const GenericStep& step) {
  const TDXRTexture& t = run.machine->Textures[step.index];
  const TDXRTexture& bump = run.machine->Textures[step.index2];
  const std::int32_t bx = static_cast<std::int32_t>(run.texX[step.index2]);
  const std::int32_t by = static_cast<std::int32_t>(run.texY[step.index2]);
  const std::int32_t h = TexelRed(bump, bx >> 16, by >> 16, run.destIndexed);
  const std::int32_t hx = TexelRed(bump, (bx >> 16) + 1, by >> 16, run.destIndexed);
  const std::int32_t hy = TexelRed(bump, bx >> 16, (by >> 16) + 1, run.destIndexed);
  // A height of 13 to the right of a height of 10 moves the sample 3 texels right, 3 * 65536 in
  // 16.16. A negative difference wraps as unsigned and moves it left.
  const std::uint32_t x = run.texX[step.index] + static_cast<std::uint32_t>(hx - h) * 65536u;
  const std::uint32_t y = run.texY[step.index] + static_cast<std::uint32_t>(hy - h) * 65536u;
  run.temps[step.out] =
      SampleTexture(t, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), run.destIndexed, run.skip);
}

// Sees the pixel as it was before this span's store, since a pixel is written only after all of
// its steps have run.
void StepDestination(GenericRun& run, const GenericStep& step) {
  const TDXRSurface& d = *run.machine->Destination;
  run.temps[step.out] = DecodeSurfacePixel(d, LoadPixel(run.destPixel, d.BitCount), DXRPixel{}, run.destIndexed);
}

template <int Operation, bool PairRG, bool PairBA>
void StepBlend(GenericRun& run, const GenericStep& step) {
  run.temps[step.out] = BlendPixels<Operation, PairRG, PairBA>(run.temps[step.in1], run.temps[step.in2]);
}

// Chooses the arithmetic form from the needed channels: 7 pairs red with green but leaves blue
// single, while 15 pairs both halves. AlphaOver in the fast spans makes the same choice and must
// be kept in step.
template <int Operation>
StepFunction BlendStepFor(std::uint8_t needed) {
  const bool pairRG = (needed & 3) == 3;
  const bool pairBA = (needed & 8) != 0;
  if (pairRG && pairBA) return &StepBlend<Operation, true, true>;
  if (pairRG) return &StepBlend<Operation, true, false>;
  if (pairBA) return &StepBlend<Operation, false, true>;
  return &StepBlend<Operation, false, false>;
}

// The operation is a template argument, so each code needs its own case. Code 0 and unknown codes
// produce zero.
StepFunction BlendStep(int operation, std::uint8_t needed) {
  switch (operation) {
    case 1: return BlendStepFor<1>(needed);
    case 2: return BlendStepFor<2>(needed);
    case 3: return BlendStepFor<3>(needed);
    case 4: return BlendStepFor<4>(needed);
    case 5: return BlendStepFor<5>(needed);
    case 6: return BlendStepFor<6>(needed);
    case 7: return BlendStepFor<7>(needed);
    case 8: return BlendStepFor<8>(needed);
    case 9: return BlendStepFor<9>(needed);
    case 10: return BlendStepFor<10>(needed);
    case 11: return BlendStepFor<11>(needed);
    case 12: return BlendStepFor<12>(needed);
    case 13: return BlendStepFor<13>(needed);
    case 14: return BlendStepFor<14>(needed);
    case 15: return BlendStepFor<15>(needed);
    case 16: return BlendStepFor<16>(needed);
    default: return &StepZero;
  }
}

// Each constant names the condition under which a pixel is skipped, hence the negations. With
// SKIP_LESS, a stored 5 against a new 7 is skipped, and a stored 7 against 7 passes.
bool DepthPasses(std::uint32_t compare, std::int32_t stored, std::int32_t z) {
  switch (compare) {
    case DXR_DEPTH_SKIP_LESS: return !(stored < z);
    case DXR_DEPTH_SKIP_EQUAL: return !(stored == z);
    case DXR_DEPTH_SKIP_LESS_EQUAL: return !(stored <= z);
    case DXR_DEPTH_SKIP_GREATER: return !(stored > z);
    case DXR_DEPTH_SKIP_NOT_EQUAL: return !(stored != z);
    case DXR_DEPTH_SKIP_GREATER_EQUAL: return !(stored >= z);
    default: return true;
  }
}

// The comparison is signed, so a 32-bit depth with its top bit set counts as negative.
std::int32_t ReadDepth(const std::uint8_t* p, std::uint32_t bitCount) {
  return static_cast<std::int32_t>(LoadPixel(p, bitCount));
}

bool SurfaceReadable(const TDXRSurface* s) {
  if (s == nullptr || s->Bits == nullptr || s->Width <= 0 || s->Height <= 0) return false;
  switch (s->BitCount) {
    case 1: case 2: case 4: case 8: case 16: case 24: case 32: return true;
    default: return false;
  }
}

// Pixels are stored as whole bytes, so 1, 2 and 4-bit surfaces can be sources but neither
// destinations nor depth surfaces.
bool SurfaceWritable(const TDXRSurface* s) {
  return SurfaceReadable(s) && s->BitCount >= 8;
}

// Whether the span lies wholly inside a surface.
bool SpanInside(const TDXRSurface& s, std::int32_t x, std::int32_t y, int count) {
  // The sum is taken in 64 bits, so a large x plus count cannot wrap and slip through.
  return y >= 0 && y < s.Height && x >= 0 && static_cast<std::int64_t>(x) + count <= s.Width;
}

}  // namespace

// The compiled form of one tree. The steps are filled in even when a fast loop was found, because
// RunSpan falls back to them for spans that the loop cannot take.
struct TDXRMachine::Routine {
  std::vector<GenericStep> steps;
  // While building, the slot of the subtree finished last; afterwards, the slot of the root.
  std::uint16_t result = 0;
  bool readsDestination = false;
  bool destIndexed = false;
  // The root is a texture with nearest sampling in the destination's own format, without
  // dithering: its raw texels are copied, every bit of them.
  int rawTexture = -1;
  FastSpan fast;

  // An alpha blend of a texture over the destination becomes step 0 texture, step 1 destination,
  // and step 2 blend with in1 = 0, in2 = 1 and out = 2.
  void Build(const TDXRNode* node) {
    // Post-order: operands first; each node's value lands in its own temporary. A missing
    // operand (the node array ran out) reads as zero.
    GenericStep step{};
    switch (node ? node->Kind : DXR_NODE_ZERO) {
      case DXR_NODE_COLOR:
        step.function = &StepColor;
        step.index = node->Index;
        break;
      case DXR_NODE_CONSTANT:
        step.function = &StepConstant;
        step.constant = DXRPixel{{node->Constant.R >> 8, node->Constant.G >> 8, node->Constant.B >> 8,
                                  node->Constant.A >> 8}};
        break;
      case DXR_NODE_TEXTURE:
        step.function = &StepTexture;
        step.index = node->Index;
        break;
      case DXR_NODE_DISPLACED:
        step.function = &StepDisplaced;
        step.index = node->Index;
        step.index2 = node->Index2;
        break;
      case DXR_NODE_DESTINATION:
        step.function = &StepDestination;
        readsDestination = true;
        break;
      case DXR_NODE_BLEND: {
        const OperandMasks& m = kOperandMasks[node->Operation];
        // 0xFFFF marks an operand without a slot. A usable routine has at most MaxTemporaries
        // slots, so the mark cannot be mistaken for one.
        step.in1 = step.in2 = 0xFFFF;
        if (m.A1 | m.O1) {
          Build(node->Operand1);
          // Must be saved before the second operand is built, because that call overwrites result.
          step.in1 = result;
        }
        if (m.A2 | m.O2) {
          Build(node->Operand2);
          step.in2 = result;
        }
        // An operand that is not evaluated reads as zero.
        if (step.in1 == 0xFFFF || step.in2 == 0xFFFF) {
          // One zero step serves both operands when neither is evaluated.
          GenericStep zero{};
          zero.function = &StepZero;
          zero.out = static_cast<std::uint16_t>(steps.size());
          steps.push_back(zero);
          if (step.in1 == 0xFFFF) step.in1 = zero.out;
          if (step.in2 == 0xFFFF) step.in2 = zero.out;
        }
        step.function = BlendStep(node->Operation, node->Channels);
        break;
      }
      default:
        step.function = &StepZero;
        break;
    }
    // A step's slot equals its position in the list. Operands are pushed earlier and so have lower
    // slots, which lets one forward pass compute every value before it is used.
    step.out = static_cast<std::uint16_t>(steps.size());
    steps.push_back(step);
    result = step.out;
  }

  // Evaluates the whole step list for each pixel. It does not check the destination range itself;
  // RunSpan has done so before calling.
  void RunGeneric(const TDXRMachine& m, int count) const {
    const TDXRSurface& dest = *m.Destination;
    GenericRun run;
    run.machine = &m;
    run.destIndexed = destIndexed;
    for (int i = 0; i < TextureCount; ++i) {
      run.texX[i] = static_cast<std::uint32_t>(m.Textures[i].X);
      run.texY[i] = static_cast<std::uint32_t>(m.Textures[i].Y);
    }
    for (int i = 0; i < ColorCount; ++i) {
      run.colors[i][0] = m.Colors[i].Color.R;
      run.colors[i][1] = m.Colors[i].Color.G;
      run.colors[i][2] = m.Colors[i].Color.B;
      run.colors[i][3] = m.Colors[i].Color.A;
    }
    const std::uint32_t bytes = dest.BitCount / 8;
    // Computed with signed pointer-sized values, so a negative pitch addresses rows upwards in
    // memory.
    std::uint8_t* pixel = static_cast<std::uint8_t*>(dest.Bits) + static_cast<std::intptr_t>(m.SpanY) * dest.Pitch +
                          static_cast<std::intptr_t>(m.SpanX) * bytes;
    const TDXRSurface* depth = m.Depth.Surface;
    std::uint8_t* depthPixel = nullptr;
    const std::uint32_t depthBytes = depth ? depth->BitCount / 8 : 0;
    if (depth)
      depthPixel = static_cast<std::uint8_t*>(depth->Bits) + static_cast<std::intptr_t>(m.SpanY) * depth->Pitch +
                   static_cast<std::intptr_t>(m.SpanX) * depthBytes;
    std::int64_t z = m.Depth.Z;

    for (int k = 0; k < count; ++k) {
      run.x = m.SpanX + k;
      // Depth accumulates as a 64-bit value whose upper half is compared and stored and whose
      // lower half is the fraction. Starting at 0 with a ZStep of 2^31, the depths are 0, 0, 1, 1.
      const std::int32_t zHigh = static_cast<std::int32_t>(static_cast<std::uint64_t>(z) >> 32);
      bool draw = true;
      if (depth) draw = DepthPasses(m.Depth.Compare, ReadDepth(depthPixel, depth->BitCount), zHigh);
      if (draw) {
        // Must be cleared for each pixel, or one skipped texel would suppress the rest of the
        // span.
        run.skip = false;
        run.destPixel = pixel;
        std::uint32_t value;
        // Going around decoding and encoding keeps the texel bits that belong to no channel.
        if (rawTexture >= 0) {
          value = RawTexel(m.Textures[rawTexture], static_cast<std::int32_t>(run.texX[rawTexture]),
                           static_cast<std::int32_t>(run.texY[rawTexture]), run.skip);
        } else {
          for (const GenericStep& step : steps) step.function(run, step);
          value = EncodeSurfacePixel(dest, run.temps[result], m.Dither, run.x, m.SpanY);
        }
        // A skipped pixel leaves both the colour and the stored depth as they were.
        if (!run.skip) {
          StorePixel(pixel, dest.BitCount, value);
          if (depth && m.Depth.Write) StorePixel(depthPixel, depth->BitCount, static_cast<std::uint32_t>(zHigh));
        }
      }
      // Everything from here to the end of the loop advances for rejected and skipped pixels too;
      // otherwise later pixels would take their colours, texels and depths from the wrong
      // positions.
      for (int i = 0; i < ColorCount; ++i) {
        if (!m.Colors[i].Enabled || !m.Colors[i].Shading) continue;
        for (int c = 0; c < 4; ++c)
          run.colors[i][c] = static_cast<std::uint16_t>(run.colors[i][c] + m.Colors[i].Step[c]);
      }
      for (int i = 0; i < TextureCount; ++i) {
        run.texX[i] += static_cast<std::uint32_t>(m.Textures[i].DX);
        run.texY[i] += static_cast<std::uint32_t>(m.Textures[i].DY);
      }
      // Added as unsigned so that an overflow wraps around, which signed arithmetic does not
      // guarantee.
      z = static_cast<std::int64_t>(static_cast<std::uint64_t>(z) + static_cast<std::uint64_t>(m.Depth.ZStep));
      pixel += bytes;
      depthPixel += depthBytes;
    }
  }
};

TDXRMachine::TDXRMachine() { Initialize(); }

TDXRMachine::~TDXRMachine() { delete routine_; }

// Drops the compiled routine and resets all settings. Nodes handed out earlier are wiped and their
// slots reused, so a tree must not be kept across this call.
void TDXRMachine::Initialize() {
  delete routine_;
  routine_ = nullptr;
  root_ = nullptr;
  nodeCount_ = 0;
  std::memset(nodes_, 0, sizeof nodes_);
  Destination = nullptr;
  std::memset(Colors, 0, sizeof Colors);
  std::memset(Textures, 0, sizeof Textures);
  std::memset(&Depth, 0, sizeof Depth);
  Dither = false;
  SpanX = SpanY = 0;
}

// Nodes come from a fixed array owned by the machine and are not released one by one; only
// Initialize makes room again. A full array gives null, which the builders pass on and Optimize
// later treats as a zero operand.
TDXRNode* TDXRMachine::NewNode(std::uint8_t kind) {
  if (nodeCount_ >= MaxNodes) return nullptr;
  TDXRNode* node = &nodes_[nodeCount_++];
  std::memset(node, 0, sizeof *node);
  node->Kind = kind;
  return node;
}

TDXRNode* TDXRMachine::MakeZeroNode() { return NewNode(DXR_NODE_ZERO); }

TDXRNode* TDXRMachine::MakeColorNode(int Index) {
  // Checked before a node is taken, so a bad index uses up no slot.
  if (Index < 0 || Index >= ColorCount) return nullptr;
  TDXRNode* node = NewNode(DXR_NODE_COLOR);
  if (node) node->Index = static_cast<std::uint8_t>(Index);
  return node;
}

TDXRNode* TDXRMachine::MakeConstantNode(std::uint16_t R, std::uint16_t G, std::uint16_t B, std::uint16_t A) {
  TDXRNode* node = NewNode(DXR_NODE_CONSTANT);
  if (node) node->Constant = TDXRColor{R, G, B, A};
  return node;
}

TDXRNode* TDXRMachine::MakeTextureNode(int Index) {
  if (Index < 0 || Index >= TextureCount) return nullptr;
  TDXRNode* node = NewNode(DXR_NODE_TEXTURE);
  if (node) node->Index = static_cast<std::uint8_t>(Index);
  return node;
}

TDXRNode* TDXRMachine::MakeDisplacedTextureNode(int Index, int DisplacingIndex) {
  if (Index < 0 || Index >= TextureCount || DisplacingIndex < 0 || DisplacingIndex >= TextureCount) return nullptr;
  TDXRNode* node = NewNode(DXR_NODE_DISPLACED);
  if (node) {
    node->Index = static_cast<std::uint8_t>(Index);
    node->Index2 = static_cast<std::uint8_t>(DisplacingIndex);
  }
  return node;
}

TDXRNode* TDXRMachine::MakeDestinationNode() { return NewNode(DXR_NODE_DESTINATION); }

TDXRNode* TDXRMachine::MakeBlendNode(int Operation, TDXRNode* Operand1, TDXRNode* Operand2) {
  // The range matches the 17 entries of kOperandMasks, which Optimize and Build index with this
  // code unchecked.
  if (Operation < 0 || Operation > 16) return nullptr;
  TDXRNode* node = NewNode(DXR_NODE_BLEND);
  if (node) {
    node->Operation = static_cast<std::uint8_t>(Operation);
    node->Operand1 = Operand1;
    node->Operand2 = Operand2;
  }
  return node;
}

// Passes the needed channels down the tree and simplifies it on the way back up, changing nodes in
// place. A copy onto a destination without alpha asks operand 1 for channels 7, drops operand 2,
// and returns the source node itself as the new root. The result may be another node than the one
// passed in, so callers must use the return value.
TDXRNode* TDXRMachine::Optimize(TDXRNode* node, std::uint8_t needed) {
  if (node == nullptr) {
    // The substitute takes a node as well, so null comes back when the array is already full.
    node = MakeZeroNode();
    if (node == nullptr) return nullptr;
  }
  // Read later by BlendStep to choose the arithmetic and by EnableSources to record what each
  // source supplies.
  node->Channels = needed;
  if (node->Kind != DXR_NODE_BLEND) return node;

  const OperandMasks& m = kOperandMasks[node->Operation];
  if (m.A1 | m.O1) node->Operand1 = Optimize(node->Operand1, static_cast<std::uint8_t>((needed & m.A1) | m.O1));
  if (m.A2 | m.O2) node->Operand2 = Optimize(node->Operand2, static_cast<std::uint8_t>((needed & m.A2) | m.O2));
  // Cutting off unused operands keeps SourcesUsable and EnableSources away from them, so a texture
  // without a surface in an ignored operand does not stop the compile.
  if (!(m.A1 | m.O1)) node->Operand1 = nullptr;
  if (!(m.A2 | m.O2)) node->Operand2 = nullptr;

  TDXRNode* replacement = nullptr;
  switch (node->Operation) {
    case DXR_BLEND_ZERO:
      node->Kind = DXR_NODE_ZERO;
      node->Operand1 = node->Operand2 = nullptr;
      return node;
    case DXR_BLEND_SOURCE:
    case DXR_BLEND_REPLACE:
      replacement = node->Operand1;
      break;
    case DXR_BLEND_SECOND:
      replacement = node->Operand2;
      break;
    case DXR_BLEND_ADD:
      // Adding zero changes nothing, so either operand can drop out. The two subtractions below
      // test one side only, because their operands are not interchangeable.
      if (IsZero(node->Operand2))
        replacement = node->Operand1;
      else if (IsZero(node->Operand1))
        replacement = node->Operand2;
      break;
    case DXR_BLEND_SUBTRACT:
      if (IsZero(node->Operand2)) replacement = node->Operand1;
      break;
    case DXR_BLEND_REVERSE_SUBTRACT:
      if (IsZero(node->Operand1)) replacement = node->Operand2;
      break;
    default:
      break;
  }
  if (replacement == nullptr) return node;
  replacement->Channels = needed;
  return replacement;
}

// Channel sets are combined with or, since several nodes may use the same colour or texture.
// CompilePipeline clears them first.
void TDXRMachine::EnableSources(const TDXRNode* node) {
  if (node == nullptr) return;
  switch (node->Kind) {
    case DXR_NODE_COLOR:
      Colors[node->Index].Enabled = true;
      Colors[node->Index].Channels |= node->Channels;
      break;
    case DXR_NODE_TEXTURE:
    case DXR_NODE_DISPLACED: {
      TDXRTexture& t = Textures[node->Index];
      t.Enabled = true;
      if (t.Surface) t.Channels |= static_cast<std::uint8_t>(node->Channels & SurfaceChannels(*t.Surface));
      if (node->Kind == DXR_NODE_DISPLACED) {
        TDXRTexture& bump = Textures[node->Index2];
        bump.Enabled = true;
        // Only red is recorded, because StepDisplaced reads nothing else from the displacing
        // texture.
        if (bump.Surface) bump.Channels |= static_cast<std::uint8_t>(DXR_CHANNEL_R & SurfaceChannels(*bump.Surface));
      }
      break;
    }
    case DXR_NODE_BLEND:
      EnableSources(node->Operand1);
      EnableSources(node->Operand2);
      break;
    default:
      break;
  }
}

// Null is acceptable here: it stands for an operand that was dropped or that reads as zero.
bool TDXRMachine::SourcesUsable(const TDXRNode* node) const {
  if (node == nullptr) return true;
  switch (node->Kind) {
    case DXR_NODE_TEXTURE:
      return SurfaceReadable(Textures[node->Index].Surface);
    case DXR_NODE_DISPLACED:
      return SurfaceReadable(Textures[node->Index].Surface) && SurfaceReadable(Textures[node->Index2].Surface);
    case DXR_NODE_BLEND:
      return SourcesUsable(node->Operand1) && SourcesUsable(node->Operand2);
    default:
      return true;
  }
}

// The old routine is discarded before any check, so after a failed compile RunSpan does nothing
// instead of running a routine made for earlier settings. The destination, textures, depth and
// dither must be set before this call.
void TDXRMachine::CompilePipeline(TDXRNode* Tree) {
  delete routine_;
  routine_ = nullptr;
  root_ = nullptr;
  if (!SurfaceWritable(Destination)) return;
  if (Depth.Surface && !SurfaceWritable(Depth.Surface)) return;

  const std::uint8_t destChannels = static_cast<std::uint8_t>(SurfaceChannels(*Destination));
  for (auto& c : Colors) c.Channels = 0, c.Enabled = false;
  for (auto& t : Textures) t.Channels = 0, t.Enabled = false;
  root_ = Optimize(Tree, destChannels);
  // Checked after Optimize, so that only textures still in the tree have to be usable.
  if (root_ == nullptr || !SourcesUsable(root_)) {
    root_ = nullptr;
    return;
  }
  EnableSources(root_);

  auto routine = std::make_unique<Routine>();
  routine->destIndexed = Destination->ColorType == DXR_COLORTYPE_INDEXED;
  routine->Build(root_);
  // The temporaries are a fixed array in GenericRun, so a longer list would write past its end.
  if (routine->steps.size() > static_cast<size_t>(MaxTemporaries)) {
    root_ = nullptr;
    return;
  }
  if (root_->Kind == DXR_NODE_TEXTURE && !Dither) {
    const TDXRTexture& t = Textures[root_->Index];
    // The surface pointer can be followed here because SourcesUsable has already accepted this
    // texture.
    if ((t.Filter & 1) == 0 && SameSurfaceFormat(*t.Surface, *Destination) &&
        t.Surface->BitCount == Destination->BitCount)
      routine->rawTexture = root_->Index;
  }
  routine->fast = SelectFastSpan(*this, root_);
  // The machine owns the routine from here on; the next compile, Initialize or the destructor
  // deletes it.
  routine_ = routine.release();
}

bool TDXRMachine::ReadsDestination() const { return routine_ != nullptr && routine_->readsDestination; }

// Draws Count pixels from SpanX, SpanY to the right without moving the position or the texture
// start, so the caller sets them for each row.
void TDXRMachine::RunSpan(int Count) {
  if (Count <= 0 || routine_ == nullptr) return;
  // A span that is partly outside is dropped whole and not shortened; callers have to clip first.
  if (!SpanInside(*Destination, SpanX, SpanY, Count)) return;
  if (Depth.Surface && !SpanInside(*Depth.Surface, SpanX, SpanY, Count)) return;

  const FastSpan& fast = routine_->fast;
  if (fast.run != nullptr) {
    std::uint8_t* dest = static_cast<std::uint8_t*>(Destination->Bits) +
                         static_cast<std::intptr_t>(SpanY) * Destination->Pitch +
                         static_cast<std::intptr_t>(SpanX) * (Destination->BitCount / 8);
    if (fast.texture < 0) {
      // Fills and constant blends read no texture, so there is no source row to check.
      fast.run(fast, dest, nullptr, 0, Count);
      return;
    }
    // The specialised copy reads texels without checks: it is used only when the whole span's
    // texels lie inside the texture; otherwise the general routine (which clamps) runs.
    const TDXRTexture& t = Textures[fast.texture];
    const std::int64_t first = t.X;
    // The step is constant, so if the first and last positions are inside, all between them are.
    // With X 0, DX 65536 and Count 64, last is 63 * 65536, which fits a texture 64 texels wide.
    const std::int64_t last = first + static_cast<std::int64_t>(Count - 1) * t.DX;
    // The shift rounds towards minus infinity, so a Y just below zero gives row -1 and fails the
    // test below.
    const std::int64_t row = t.Y >> 16;
    const std::int64_t limit = static_cast<std::int64_t>(t.Surface->Width) << 16;
    if (first >= 0 && last >= 0 && first < limit && last < limit && last <= INT32_MAX && row >= 0 &&
        row < t.Surface->Height) {
      const std::uint8_t* sourceRow =
          static_cast<const std::uint8_t*>(t.Surface->Bits) + static_cast<std::intptr_t>(row) * t.Surface->Pitch;
      fast.run(fast, dest, sourceRow, static_cast<std::uint32_t>(t.X), Count);
      return;
    }
  }
  // Reached when no fast loop was chosen or when the span would leave the texture.
  routine_->RunGeneric(*this, Count);
}
