#pragma once

// Bullet's cone twist joint, working out its angles once a step instead of twice.

#include <btBulletDynamicsCommon.h>

namespace engine::physics {

// The solver asks each joint for its number of rows, then, with nothing moved in between, for the
// rows themselves, and Bullet's joint works out the angles between its bodies for each question.
// This one makes the rows when asked for their number, laid out and set up as the solver's own,
// and hands them over when asked for them: bit for bit the rows Bullet's joint makes.
class ConeTwist : public btConeTwistConstraint {
  public:
    // `solverInfo` is the world's, which the solver's rows are made with.
    ConeTwist(btRigidBody& a, btRigidBody& b, const btTransform& frameA, const btTransform& frameB,
              const btContactSolverInfo& solverInfo)
        : btConeTwistConstraint(a, b, frameA, frameB), solverInfo_(solverInfo) {}

    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;

  private:
    static constexpr int maxRows = 6;  // three for the point, two for the swing, one for the twist

    const btContactSolverInfo& solverInfo_;
    btSolverConstraint rows_[maxRows];
    int rowCount_ = 0;
    btScalar fps_ = 0;
    btScalar erp_ = 0;
    btScalar cfm_ = 0;
    bool made_ = false;  // rows_ hold the rows for the coming getInfo2
};

}  // namespace engine::physics
