#pragma once
// The exercises of solve_cases.h as GLPK problems, and GLPK's simplex
// options: shared by grafopt_solve_bench (times) and grafopt_glpk_count
// (instructions).

#include <glpk.h>

#include <cstdio>
#include <cstdlib>

#include "core/problem_model.h"
#include "solve_cases.h"

namespace grafopt_bench {

struct LpResult {
  LpVerdict verdict;
  double z;
};

// The exercise as an LP: x and y free, one row per constraint, Z = A x + B y.
inline glp_prob* BuildLp(const grafopt::ProblemModel& model, int direction) {
  glp_prob* lp = glp_create_prob();
  glp_set_obj_dir(lp, direction);
  const int rows = model.constraintCount;
  glp_add_rows(lp, rows);
  glp_add_cols(lp, 2);
  glp_set_col_bnds(lp, 1, GLP_FR, 0.0, 0.0);
  glp_set_col_bnds(lp, 2, GLP_FR, 0.0, 0.0);
  glp_set_obj_coef(lp, 1, model.objectiveA);
  glp_set_obj_coef(lp, 2, model.objectiveB);

  int ia[1 + 2 * grafopt::kMaxConstraints];
  int ja[1 + 2 * grafopt::kMaxConstraints];
  double ar[1 + 2 * grafopt::kMaxConstraints];
  int count = 0;
  for (int i = 1; i <= rows; ++i) {
    const grafopt::Constraint& c = model.constraints[static_cast<std::size_t>(i)];
    const int type = c.relation == grafopt::Relation::LessOrEqual ? GLP_UP : GLP_LO;
    glp_set_row_bnds(lp, i, type, c.c, c.c);
    if (c.a != 0) {
      ++count;
      ia[count] = i;
      ja[count] = 1;
      ar[count] = c.a;
    }
    if (c.b != 0) {
      ++count;
      ia[count] = i;
      ja[count] = 2;
      ar[count] = c.b;
    }
  }
  glp_load_matrix(lp, count, ia, ja, ar);
  return lp;
}

// Silent, presolve off, the given simplex method.
inline glp_smcp SimplexParameters(int method) {
  glp_smcp parm;
  glp_init_smcp(&parm);
  parm.msg_lev = GLP_MSG_OFF;
  parm.presolve = GLP_OFF;
  parm.meth = method;
  return parm;
}

inline LpResult ResultOf(glp_prob* lp, int rc) {
  if (rc != 0) {
    std::fprintf(stderr, "GLPK: glp_simplex failed (%d)\n", rc);
    std::abort();
  }
  const int status = glp_get_status(lp);
  if (status == GLP_UNBND) return {LpVerdict::Unbounded, 0};
  if (status != GLP_OPT) {
    std::fprintf(stderr, "GLPK: status %d\n", status);
    std::abort();
  }
  return {LpVerdict::Optimal, glp_get_obj_val(lp)};
}

// GLPK's simplex options, each tried on each exercise to find its fastest
// (or the one that runs the fewest instructions).
struct LpOptions {
  const char* name;
  int method;   // GLP_PRIMAL, GLP_DUALP, GLP_DUAL
  int pricing;  // GLP_PT_STD (Dantzig's textbook pricing), GLP_PT_PSE (projected steepest edge)
  int ratio;    // GLP_RT_STD (textbook), GLP_RT_HAR (Harris), GLP_RT_FLIP (long-step, dual)
};

constexpr LpOptions kLpOptions[] = {
    {"primal, Dantzig, textbook ratio", GLP_PRIMAL, GLP_PT_STD, GLP_RT_STD},
    {"primal, Dantzig, Harris", GLP_PRIMAL, GLP_PT_STD, GLP_RT_HAR},
    {"primal, steepest edge, textbook ratio", GLP_PRIMAL, GLP_PT_PSE, GLP_RT_STD},
    {"primal, steepest edge, Harris", GLP_PRIMAL, GLP_PT_PSE, GLP_RT_HAR},
    {"dual, Dantzig, textbook ratio", GLP_DUALP, GLP_PT_STD, GLP_RT_STD},
    {"dual, Dantzig, Harris", GLP_DUALP, GLP_PT_STD, GLP_RT_HAR},
    {"dual, Dantzig, long-step", GLP_DUALP, GLP_PT_STD, GLP_RT_FLIP},
    {"dual, steepest edge, textbook ratio", GLP_DUALP, GLP_PT_PSE, GLP_RT_STD},
    {"dual, steepest edge, Harris", GLP_DUALP, GLP_PT_PSE, GLP_RT_HAR},
    {"dual, steepest edge, long-step", GLP_DUALP, GLP_PT_PSE, GLP_RT_FLIP},
};

inline glp_smcp ParametersOf(const LpOptions& o) {
  glp_smcp parm = SimplexParameters(o.method);
  parm.pricing = o.pricing;
  parm.r_test = o.ratio;
  return parm;
}

}  // namespace grafopt_bench
