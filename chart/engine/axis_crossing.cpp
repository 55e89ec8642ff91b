// Partner axes and crossing values.
#include "chart/engine/axis_crossing.h"

#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"

// Finds the partner an axis is drawn against and the value on it where the two cross.
// GetNextAxisAndID chooses between the primary other axis and the additional one numbered one
// higher, and reads its record. GetIntersectEverything builds on that, takes the crossing from a
// user-set value or from an end of the partner, and expresses it on the partner's scale. The other
// functions are shorter forms of these two.
int16_t GetNextAxisAndID(int16_t axis, int16_t overlay, Axis* partner, int16_t* partnerId) {
  int16_t primary = GetPrimaryOtherAxisID(axis);
  int16_t additional = int16_t(primary + 1);
  int16_t id = primary;
  if (IsAddAxis(additional)) {
    if (overlay) {
      if (IsThereAnOverlay() && AmIAnOverlay()) id = additional;
    } else {
      Axis own{};
      int16_t err = GetFormat(-2, axis, 0, &own, sizeof own);
      if (err > 0) return err;
      const uint32_t both = kAxisUserCrossing | kAxisCrossOnAddAxis;
      if ((own.options & both) == both) id = additional;
    }
  }
  int16_t err = GetFormat(-2, id, 0, partner, sizeof *partner);
  if (err > 0) return err;
  partner->axisId = id;
  if (partnerId) *partnerId = id;
  return 0;
}

int16_t GetNextAxis(int16_t axis, int16_t overlay, Axis* partner) {
  return GetNextAxisAndID(axis, overlay, partner, nullptr);
}

double GetIntersectEverything(int16_t axis, int16_t overlay, int16_t* crossingIdOut, Axis* crossingOut,
                              int16_t* partnerIdOut, Axis* partnerOut) {
  Axis own{}, partner{}, crossing{};
  GetFormat(-2, axis, 0, &own, sizeof own);
  // Preset because GetNextAxisAndID leaves the id untouched when a read fails.
  int16_t partnerId = GetPrimaryOtherAxisID(axis);
  GetNextAxisAndID(axis, overlay, &partner, &partnerId);
  partner.axisId = partnerId;
  int16_t crossingId = partnerId;
  double value;
  if (own.options & kAxisUserCrossing) {
    int16_t primary = GetPrimaryOtherAxisID(axis);
    crossingId = (own.options & kAxisCrossOnAddAxis) ? int16_t(primary + 1) : primary;
    GetFormat(-2, crossingId, 0, &crossing, sizeof crossing);
    crossing.axisId = crossingId;
    // An axis record holds two crossing values; an overlay picks by whether its partner is present
    // and reversed, a base chart by whether this is an additional axis.
    bool second;
    if (AmIAnOverlay())
      second = partner.present != 0 && (partner.options & kAxisReversed);
    else
      second = IsAddAxis(axis);
    value = second ? crossing.crossing2.get() : crossing.crossing.get();
  } else {
    crossing = partner;
    // For an axis that is not a value axis, crossing at the maximum counts only when the partner
    // is reversed.
    bool atMaximum = (own.options & kAxisCrossAtMaximum) &&
                     ((own.options & kAxisValue) || (partner.options & kAxisReversed));
    value = atMaximum ? partner.maximum.get() : partner.minimum.get();
  }
  // The value was set on another axis's scale and has to be converted to the partner's.
  if (crossingId != partnerId) value = UserToUser(value, crossingId, partnerId);
  if (crossingIdOut) *crossingIdOut = crossingId;
  if (crossingOut) *crossingOut = crossing;
  if (partnerIdOut) *partnerIdOut = partnerId;
  if (partnerOut) *partnerOut = partner;
  return value;
}

double GetIntersectValue(int16_t axis, int16_t overlay) {
  return GetIntersectEverything(axis, overlay, nullptr, nullptr, nullptr, nullptr);
}
