// Automatic layout: groups that place their children in a row, a column or a grid, the sizes
// children ask for, and fitters that size an object to its content.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"
#include "engine/ui/Tracked.h"

class GameObject;
class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

// The sizes a child of a layout group asks for. A value below 0 means "not set": the child's
// current size stands in for the preferred size, 0 for the minimum and the flexible share.
class LayoutElement : public Behaviour {
public:
    Tracked<bool> ignoreLayout{FieldOwner(this), false};
    Tracked<float> minWidth{FieldOwner(this), -1}, minHeight{FieldOwner(this), -1};
    Tracked<float> preferredWidth{FieldOwner(this), -1}, preferredHeight{FieldOwner(this), -1};
    Tracked<float> flexibleWidth{FieldOwner(this), -1}, flexibleHeight{FieldOwner(this), -1};
};

class LayoutGroup : public Behaviour {
public:
    Tracked<RectOffset> padding{FieldOwner(this), {}};
    Tracked<TextAnchor> childAlignment{FieldOwner(this), TextAnchor::UpperLeft};

    // The size the group needs for its children along an axis (0 = x, 1 = y), padding included.
    virtual float PreferredSize(int axis) const = 0;
    // Places and sizes the children inside the group's current rectangle.
    virtual void Arrange() = 0;
};

// Shared by the row and the column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    Tracked<float> spacing{FieldOwner(this), 0};
    // Whether the group sets its children's sizes (else they keep their own).
    Tracked<bool> childControlWidth{FieldOwner(this), true};
    Tracked<bool> childControlHeight{FieldOwner(this), true};
    // Whether children share out the space left over (along the row) or fill the cross axis.
    Tracked<bool> childForceExpandWidth{FieldOwner(this), true};
    Tracked<bool> childForceExpandHeight{FieldOwner(this), true};
    // Lays the children out from the last to the first.
    Tracked<bool> reverseArrangement{FieldOwner(this), false};

    float PreferredSize(int axis) const override;
    void Arrange() override;

protected:
    virtual bool IsVertical() const = 0;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    bool IsVertical() const override { return true; }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Tracked<Vector2> cellSize{FieldOwner(this), {100, 100}};
    Tracked<Vector2> spacing{FieldOwner(this), {0, 0}};
    Tracked<Corner> startCorner{FieldOwner(this), Corner::UpperLeft};
    // Fills rows first (Horizontal) or columns first (Vertical).
    Tracked<Axis> startAxis{FieldOwner(this), Axis::Horizontal};
    Tracked<Constraint> constraint{FieldOwner(this), Constraint::Flexible};
    Tracked<int> constraintCount{FieldOwner(this), 2};

    float PreferredSize(int axis) const override;
    void Arrange() override;
    // Columns and rows the children take for the current rectangle.
    void GridShape(int count, int& columns, int& rows) const;
};

// Sizes its own object to what its layout group (or its children) prefer.
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    Tracked<FitMode> horizontalFit{FieldOwner(this), FitMode::Unconstrained};
    Tracked<FitMode> verticalFit{FieldOwner(this), FitMode::Unconstrained};
};

class UILayout {
public:
    // The children a group lays out: active, UI objects, not ignoring layout.
    static std::vector<RectTransform*> LayoutChildren(const GameObject* group);
    // Minimum, preferred and flexible size of an object along an axis, as its parent's group
    // sees it.
    static float MinSize(const RectTransform* rect, int axis);
    static float PreferredSize(const RectTransform* rect, int axis);
    static float FlexibleSize(const RectTransform* rect, int axis);
    // Places a child inside its parent at `pos` from the parent's top-left edge along `axis`
    // with the given size (anchors go to the top-left corner).
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    // The layout pass over a tree: fitters, groups, then the components that refresh their
    // parts, parents before children.
    static void LayoutTree(GameObject* root);
};
