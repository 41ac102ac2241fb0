/*
 * Turns a command line into a PNG of a scenario's map view. ParseMapPngArguments gathers the
 * output name, scale, terrain flag and leftover operands into a MapPngRequest and checks them.
 * ExportMapPng reads the one scenario named, loads it, composes the view and writes the file.
 * RunMapPngCommand joins the two for main(). Each failure becomes one "orvane: " line on the error
 * stream and status 1.
 */
#include "scenedit/map_png_command.h"

#include <charconv>

#include "scenedit/map/map_picture.h"
#include "scenedit/scenario_source.h"
#include "toolkit/fatal.h"
#include "toolkit/files.h"
#include "toolkit/png_image.h"
#include "toolkit/vga_font.h"

namespace orvane {
namespace {

constexpr const char* kUsage = "usage: orvane --map-png OUT.png [--scale N] [--with-terrain] FILE";

// The value of `--name VALUE` or `--name=VALUE` at arguments[i]; advances i
// past a separate value. nullopt when arguments[i] is not that option.
std::optional<std::string> OptionValue(const std::vector<std::string>& arguments, std::size_t& i,
                                       const std::string& name, std::string& error) {
  const std::string& argument = arguments[i];
  // The joined form is tested first, so "--scale=3" yields "3" without moving i; "--scalex"
  // matches neither form and falls through as an operand.
  if (argument.rfind(name + "=", 0) == 0) return argument.substr(name.size() + 1);
  if (argument != name) return std::nullopt;
  // A trailing option with no value still returns an engaged, empty value, so the caller takes its
  // branch and the error set here ends the loop.
  if (i + 1 >= arguments.size()) {
    error = name + " needs a value";
    return std::string();
  }
  return arguments[++i];
}

}  // namespace

MapPngArguments ParseMapPngArguments(const std::vector<std::string>& arguments) {
  MapPngArguments parsed;
  bool haveOutput = false;
  bool haveScale = false;
  bool haveTerrain = false;
  for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
    if (auto output = OptionValue(arguments, i, "--map-png", parsed.error)) {
      parsed.request.output = *output;
      haveOutput = true;
    } else if (auto scale = OptionValue(arguments, i, "--scale", parsed.error)) {
      haveScale = true;
      int value = 0;
      const auto [end, ec] = std::from_chars(scale->data(), scale->data() + scale->size(), value);
      // Checked only when OptionValue set no error, and the whole text must be read. "2x" stops
      // short of the end and "0" is below 1, so both are refused.
      if (parsed.error.empty() && (ec != std::errc() || end != scale->data() + scale->size() ||
                                   value < 1 || value > toolkit::kMaxPngScale)) {
        parsed.error =
            "--scale takes a whole number from 1 to " + std::to_string(toolkit::kMaxPngScale);
      }
      parsed.request.scale = value;
    } else if (arguments[i] == "--with-terrain") {
      haveTerrain = true;
      parsed.request.withTerrain = true;
    } else {
      // Anything that is not one of the three options, a dash word included, is kept for
      // PlacesFromArguments.
      parsed.request.sources.push_back(arguments[i]);
    }
  }
  // Any of the three options asks for the export; without them the command is not wanted, whatever
  // the operands are.
  parsed.wanted = haveOutput || haveScale || haveTerrain;
  if (!parsed.wanted || !parsed.error.empty()) return parsed;
  if (!haveOutput) {
    // With both --scale and --with-terrain but no --map-png, the message names --scale.
    parsed.error = std::string(haveScale ? "--scale" : "--with-terrain") + " goes with --map-png";
  } else if (parsed.request.output.empty()) {
    parsed.error = "--map-png needs the name of the PNG to write";
  } else if (const PlaceList places = PlacesFromArguments(parsed.request.sources);
             !places.error.empty()) {
    parsed.error = places.error;
  } else if (places.places.size() != 1) {
    parsed.error = "--map-png needs exactly one scenario file";
  }
  return parsed;
}

int ExportMapPng(const MapPngRequest& request, std::ostream& errors) {
  // Resolved again because a request need not come through the parser; any count but one is
  // refused before reading.
  const PlaceList places = PlacesFromArguments(request.sources);
  if (places.places.size() != 1) {
    errors << "orvane: --map-png needs exactly one scenario file\n";
    return 1;
  }
  const ScenarioPlace& place = places.places.front();
  const std::string source = place.Label();
  ScenarioDocument document;
  document.fileName = place.name;
  document.archiveName = place.archive;
  std::vector<std::uint8_t> bytes;
  try {
    if (std::optional<std::string> failure =
            ReadScenarioBytes(toolkit::FileSystem(), place, bytes)) {
      // A plain file's message names it; an archive's says what is wrong.
      errors << "orvane: " << (place.InArchive() ? "" : "cannot read ") << *failure << "\n";
      return 1;
    }
  } catch (const toolkit::FatalError& error) {
    errors << "orvane: cannot read " << source << ": " << error.what() << "\n";
    return 1;
  }
  if (const DocumentResult loaded = LoadDocument(document, bytes); !loaded) {
    errors << "orvane: " << loaded.message << "\n";
    return 1;
  }
  try {
    const MapPicture view = ComposeMapView(document, request.withTerrain);
    // A view without a picture is reported with its error against the scenario's label, and
    // nothing is written.
    if (!view.picture) {
      errors << "orvane: " << source << ": " << view.error << "\n";
      return 1;
    }
    toolkit::WritePng(request.output, *view.picture, request.scale);
  } catch (const toolkit::FontError& error) {
    errors << "orvane: " << error.what() << "\n";
    return 1;
  } catch (const toolkit::FatalError& error) {
    errors << "orvane: cannot write " << request.output << ": " << error.what() << "\n";
    return 1;
  }
  return 0;
}

std::optional<int> RunMapPngCommand(const std::vector<std::string>& arguments,
                                    std::ostream& errors) {
  const MapPngArguments parsed = ParseMapPngArguments(arguments);
  // Arguments not meant for the export give nullopt so main() can go on. A usage error prints the
  // message and then kUsage.
  if (!parsed.wanted) return std::nullopt;
  if (!parsed.error.empty()) {
    errors << "orvane: " << parsed.error << "\n" << kUsage << "\n";
    return 1;
  }
  return ExportMapPng(parsed.request, errors);
}

}  // namespace orvane
