#pragma once

// The life-cycle-cost data as the project file sees them: the life-cycle-cost model
// implements this interface, the project file writes and reads the element "LCCData"
// through it, and the tests stub it.

#include <string>

namespace pugi {
class xml_node;
}

namespace zephra {

class TProjectItem;
class TProjectItems;

class ILCCData {
 public:
  virtual ~ILCCData() = default;

  // The model holds fans linked to positions of the project.
  virtual bool HasActivePI() const = 0;
  // The model holds life-cycle costs that taking over a staged model would replace.
  virtual bool HoldsData() const = 0;
  // Adds the life-cycle-cost tree to LCCNode (the project file writes its "Version"
  // before calling).
  virtual void AddToXML(pugi::xml_node LCCNode) const = 0;
  // Reads the tree of LCCNode into a staged model, kept apart from the current one, whose
  // fans link to Items (a stored position index is an index into Items, the positions of
  // the project being loaded). False with a reason in Error when the data cannot be read;
  // the current model is unchanged either way.
  virtual bool ReadStaged(pugi::xml_node LCCNode, TProjectItems& Items, std::string& Error) = 0;
  // Clears the current model and takes the staged one over. The project file calls it
  // only when the whole load succeeded, after the project took over the positions.
  virtual void CommitStaged() = 0;
  // Drops a staged model (a load that failed after the read).
  virtual void DiscardStaged() = 0;
  // Unlinks the model's fans from PI before it is freed; nullptr: from every position
  // (before the project is cleared or replaced).
  virtual void DisconnectProject(const TProjectItem* PI) = 0;
  // The airflows and pressures of the current model from the program's unit system from
  // into the unit system to (0 m³/h and Pa, 1 cfm and inWG, 2 l/s and Pa).
  virtual void ConvertUnits(int from, int to) = 0;
  // The money of the current model (electricity price, maintenance, installation and
  // investment) carried into another currency at rate (its worth of one unit of the
  // former currency); the costs follow.
  virtual void ConvertCurrency(double rate) = 0;
};

}  // namespace zephra
